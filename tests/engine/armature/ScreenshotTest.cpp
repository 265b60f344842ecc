// A posed armature on a real frame: the pictures land where the pose puts them, and a
// tint colours every one of them, the child armature's included.

#include "engine/render/ScreenFixture.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureFixture.h"

using namespace engine;

namespace {

// The fixture atlas paints upper red, lower green and the short blade blue.
const Color4B kUpper(220, 60, 60, 255);
const Color4B kLower(60, 200, 60, 255);
const Color4B kBlade(60, 90, 230, 255);
const Color4B kBlack(0, 0, 0, 255);

class ArmatureScreenshot : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ArmatureDataManager::purge();
        Status s = ArmatureDataManager::getInstance().addArmatureFileInfo(
            armatureFixture("arm.png"), armatureFixture("arm.plist"), armatureFixture("arm.xml"));
        ASSERT_TRUE(s.ok()) << s.error();
        arm = Armature::create("arm");
        ASSERT_NE(arm, nullptr);
        arm->setPosition(400, 240);  // the skeleton's origin
        arm->setScale(2);
        scene->addChild(arm);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        ArmatureDataManager::purge();
    }
    // A point of the skeleton's own space on screen.
    static Vec2 screen(float x, float y) { return {400 + 2 * x, 240 + 2 * y}; }
    Color4B pixel(const Image& img, Vec2 p) { return at(img, p.x, p.y); }

    Armature* arm = nullptr;
};

TEST_P(ArmatureScreenshot, SetupPoseLaysTheArmOutToTheRight) {
    const Image img = frame();
    EXPECT_THAT(pixel(img, screen(5, 0)), NearColor(kUpper));
    EXPECT_THAT(pixel(img, screen(45, 0)), NearColor(kLower));
    EXPECT_THAT(pixel(img, screen(70, 0)), NearColor(kBlade));
    EXPECT_THAT(pixel(img, screen(0, -45)), NearColor(kBlack));
}

TEST_P(ArmatureScreenshot, PosedArmHangsDownAndATintReachesEveryPicture) {
    arm->getAnimation()->play("point");  // the upper bone turned 90° clockwise, the rest following
    Image img = frame();
    EXPECT_THAT(pixel(img, screen(0, 5)), NearColor(kUpper));
    EXPECT_THAT(pixel(img, screen(0, -45)), NearColor(kLower));
    EXPECT_THAT(pixel(img, screen(0, -70)), NearColor(kBlade));
    EXPECT_THAT(pixel(img, screen(45, 0)), NearColor(kBlack)) << "nothing left where the setup pose was";

    arm->setColor(Color3B(0, 255, 255));  // cyan keeps green and blue, drops red
    img = frame();
    EXPECT_THAT(pixel(img, screen(0, 5)), NearColor(Color4B(0, 60, 60, 255)));
    EXPECT_THAT(pixel(img, screen(0, -45)), NearColor(Color4B(0, 200, 60, 255)));
    EXPECT_THAT(pixel(img, screen(0, -70)), NearColor(Color4B(0, 90, 230, 255)));
}

KAELUN_BOTH_BACKENDS(ArmatureScreenshot);

}  // namespace
