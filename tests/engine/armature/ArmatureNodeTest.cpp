// The armature as a node: content size and anchor from the setup pose, boxes that
// follow the current pose, mirroring, tint and fade reaching every display, draw order.
//
// Fixture geometry (skeleton space): upper 40×10 around (−10..30, −5..5), lower 30×10
// from x 30, the tool's blade 20×4 from x 60, so the setup box is x −10..80, y −5..5.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/armature/ArmatureFixture.h"
#include "engine/render/RecordingRenderer.h"

using namespace engine;

namespace {

void expectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.getMinX(), x0, 1e-3);
    EXPECT_NEAR(r.getMinY(), y0, 1e-3);
    EXPECT_NEAR(r.getMaxX(), x1, 1e-3);
    EXPECT_NEAR(r.getMaxY(), y1, 1e-3);
}

using ArmatureNode = ArmatureTest;

TEST_F(ArmatureNode, UnknownNameGivesNoArmature) { EXPECT_EQ(Armature::create("nobody"), nullptr); }

TEST_F(ArmatureNode, ContentSizeIsTheSetupBoxAndTheDefaultAnchorIsTheSkeletonOrigin) {
    Armature* arm = addArm();
    EXPECT_EQ(arm->getContentSize(), Size(90, 10));
    EXPECT_NEAR(arm->getAnchorPoint().x, 10.f / 90.f, 1e-6);
    EXPECT_NEAR(arm->getAnchorPoint().y, 0.5f, 1e-6);
    arm->setPosition(100, 100);
    expectRect(arm->getBoundingBox(), 90, 95, 180, 105);  // the origin sits on the position
    arm->setAnchorPoint({0.5f, 0.5f});
    expectRect(arm->getBoundingBox(), 55, 95, 145, 105);  // the box is centred instead
}

TEST_F(ArmatureNode, BoundingBoxFollowsTheCurrentPose) {
    Armature* arm = addArm();
    arm->setPosition(100, 100);
    arm->getAnimation()->play("point");  // the whole arm turned 90° clockwise: it hangs down
    expectRect(arm->getBoundingBox(), 95, 20, 105, 110);
    EXPECT_EQ(arm->getContentSize(), Size(90, 10)) << "content size stays the setup box";
    runner.step(30);  // point holds its only key, also after completing
    expectRect(arm->getBoundingBox(), 95, 20, 105, 110);
    arm->getAnimation()->play("tuck");  // hides the tool
    runner.step(1);
    expectRect(arm->getBoundingBox(), 90, 95, 160, 105);
}

TEST_F(ArmatureNode, BoneBoxesAreInTheArmaturesOwnCoordinatesOrItsParents) {
    Armature* arm = addArm();
    arm->setPosition(100, 100);
    expectRect(arm->getBoneBoundingBox("upper"), 0, 0, 40, 10);
    expectRect(arm->getBoneBoundingBoxInParent("upper"), 90, 95, 130, 105);
    expectRect(arm->getBoneBoundingBox("tool"), 70, 3, 90, 7);
    EXPECT_EQ(arm->getBoneBoundingBox("nothing"), Rect());
    // A bone showing nothing has an empty box at its origin.
    arm->getAnimation()->play("tuck");
    expectRect(arm->getBoneBoundingBox("tool"), 70, 5, 70, 5);
    // The world transform of a bone places its origin on screen.
    Vec2 toolOrigin = arm->getBone("tool")->getWorldPosition();
    EXPECT_NEAR(toolOrigin.x, 160.f, 1e-3);
    EXPECT_NEAR(toolOrigin.y, 100.f, 1e-3);
}

TEST_F(ArmatureNode, NegativeScaleOfAParentMirrorsTheWholeArmature) {
    Node* actor = Node::create();
    actor->setPosition(100, 100);
    actor->setScaleX(-1);
    scene->addChild(actor);
    Armature* arm = Armature::create("arm");
    actor->addChild(arm);
    expectRect(arm->getBoundingBox(), -10, -5, 80, 5);  // in the actor's own space
    Vec2 tip = arm->getBone("tool")->getWorldPosition();
    EXPECT_NEAR(tip.x, 40.f, 1e-3) << "60 points to the left of the actor";
    EXPECT_NEAR(tip.y, 100.f, 1e-3);
}

// ---- drawing -------------------------------------------------------------------------

class ArmatureDrawing : public ArmatureTest {
protected:
    void SetUp() override {
        ArmatureTest::SetUp();
        Director::getInstance()->setRenderer(&recorder);
    }
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        ArmatureTest::TearDown();
    }
    // One drawn frame: every quad as (width on screen, colour of its first vertex).
    std::vector<std::pair<float, Color4B>> drawFrame() {
        Director::getInstance()->mainLoop(1.f / 60.f, true);
        std::vector<std::pair<float, Color4B>> quads;
        for (const auto& d : recorder.draws()) {
            float lo = d.vertices[0].position.x, hi = lo;
            for (const Vertex& v : d.vertices) {
                lo = std::min(lo, v.position.x);
                hi = std::max(hi, v.position.x);
            }
            quads.emplace_back(std::round(hi - lo), d.vertices[0].color);
        }
        return quads;
    }
    RecordingRenderer recorder;
};

TEST_F(ArmatureDrawing, BonesDrawByZThenFileOrderAndMovementsReorderThem) {
    Armature* arm = addArm();
    arm->setPosition(200, 200);
    auto quads = drawFrame();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].first, 40.f);  // upper, z 1
    EXPECT_EQ(quads[1].first, 30.f);  // lower, z 2
    EXPECT_EQ(quads[2].first, 20.f);  // the child armature's blade, z 3
    arm->getAnimation()->play("tuck");  // from frame 4 upper has z 5; the tool hides
    runner.step(6);
    quads = drawFrame();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].first, 30.f);
    EXPECT_EQ(quads[1].first, 40.f);
}

TEST_F(ArmatureDrawing, TintAndFadeReachEveryDisplayChildArmaturesIncluded) {
    Armature* arm = addArm();
    arm->setPosition(200, 200);
    arm->setColor(Color3B(255, 0, 0));
    arm->setOpacity(128);
    auto quads = drawFrame();
    ASSERT_EQ(quads.size(), 3u);
    for (const auto& [width, color] : quads) {
        SCOPED_TRACE(width);
        EXPECT_EQ(color, Color4B(255, 0, 0, 128));
    }
    // tuck fades the upper bone to half, and its child bones with it.
    arm->getAnimation()->play("tuck");
    quads = drawFrame();
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& [width, color] : quads) EXPECT_EQ(color.a, 64) << width;
}

// The pose is worked out when it is read or drawn. An armature nobody looks at for a
// while must then read and draw exactly as one drawn on every frame: a stale bone, a
// missed display switch or z change, or a parent posed after its child would show here.
TEST_F(ArmatureDrawing, UnwatchedArmatureReadsAndDrawsAsOneDrawnEveryFrame) {
    struct Case {
        const char* movement;
        int frames;
    };
    const Case cases[] = {{"swing", 0}, {"swing", 7}, {"swing", 30}, {"wave", 41}, {"tuck", 3}, {"tuck", 6}, {"point", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " after " + std::to_string(c.frames));
        Armature* drawn = addArm();     // drawn on every frame
        Armature* asked = addArm();     // first asked about its bones at the end
        Armature* lastDrawn = addArm(); // first drawn at the end
        for (Armature* a : {drawn, asked, lastDrawn}) {
            a->setPosition(200, 200);
            a->getAnimation()->play(c.movement);
        }
        asked->setVisible(false);
        lastDrawn->setVisible(false);
        for (int i = 0; i < c.frames; ++i) drawFrame();
        // A child bone first, before its parents.
        for (const char* name : {"tool", "lower", "upper"}) {
            SCOPED_TRACE(name);
            Bone* d = drawn->getBone(name);
            Bone* a = asked->getBone(name);
            const Rect db = d->getDisplayBoundingBox();
            expectRect(a->getDisplayBoundingBox(), db.getMinX(), db.getMinY(), db.getMaxX(), db.getMaxY());
            EXPECT_EQ(a->getDisplayIndex(), d->getDisplayIndex());
            EXPECT_EQ(a->getPose().opacity, d->getPose().opacity);
        }
        const Rect db = drawn->getBoundingBox();
        expectRect(asked->getBoundingBox(), db.getMinX(), db.getMinY(), db.getMaxX(), db.getMaxY());
        // One frame with all three: their quads come in the order they were added.
        asked->setVisible(true);
        lastDrawn->setVisible(true);
        const auto quads = drawFrame();
        ASSERT_FALSE(quads.empty());
        ASSERT_EQ(quads.size() % 3, 0u);
        const auto n = static_cast<std::ptrdiff_t>(quads.size() / 3);
        const std::vector first(quads.begin(), quads.begin() + n);
        EXPECT_EQ(std::vector(quads.begin() + n, quads.begin() + 2 * n), first);
        EXPECT_EQ(std::vector(quads.begin() + 2 * n, quads.end()), first);
        for (Armature* a : {drawn, asked, lastDrawn}) a->removeFromParent();
    }
}

TEST_F(ArmatureDrawing, HiddenArmatureDrawsNothing) {
    Armature* arm = addArm();
    arm->setVisible(false);
    EXPECT_TRUE(drawFrame().empty());
}

}  // namespace
