// The skill button: taps reach the owner only while ready, and a cool-down sweeps the
// full circle over its whole duration every time.

#include <vector>

#include "engine/render/ProgressTimer.h"
#include "game/ui/UiAssetTest.h"
#include "hud/KVSkillButton.h"
#include "ui/KVButton.h"

namespace {

// Drives a skill button with taps and stepped time, against a node that plays its owner. A tap
// that gets through calls Caster::onClick, which records the sender and, while castOnClick is set,
// starts the cool-down with playCD; the end of the sweep calls onCoolOver. Tests that need the
// button to stay ready after a tap clear castOnClick first.
constexpr float kCoolDown = 5.f;
const engine::Vec2 kAt(400, 240);

// Casts on every tap it receives, as the HUD does when the battlefield accepts the skill.
class Caster : public engine::Node {
public:
    void onClick(engine::Ref* sender) {
        clicks.push_back(sender);
        // The cast relies on the sender being the skill button itself, not the inner button that
        // was touched.
        if (castOnClick) static_cast<KVSkillButton*>(sender)->playCD();
    }
    void onCoolOver(engine::Ref* sender) { coolOvers.push_back(sender); }
    bool castOnClick = true;
    std::vector<engine::Ref*> clicks;
    std::vector<engine::Ref*> coolOvers;
};

class KVSkillButtonTest : public UiAssetTest {
protected:
    void SetUp() override {
        UiAssetTest::SetUp();
        caster = engine::createAutoreleased<Caster>();
        scene->addChild(caster);
        skill = KVSkillButton::createSkillButton(kCoolDown, "skill_mask.png", "skill_emberorbshu.png", caster,
                                                 KV_SELECTOR(Caster::onClick), KV_SELECTOR(Caster::onCoolOver));
        // A fatal failure in SetUp also skips the test body, so no test runs with a null skill.
        ASSERT_NE(skill, nullptr);
        skill->setPosition(kAt);
        scene->addChild(skill);
    }
    float sweep() const { return skill->getProgressTimer()->getPercentage(); }
    bool cooling() const { return skill->getProgressTimer()->isVisible(); }

    Caster* caster = nullptr;
    KVSkillButton* skill = nullptr;
};

TEST_F(KVSkillButtonTest, ATapWhileReadyReachesTheOwnerWithTheSkillButtonAsSender) {
    caster->castOnClick = false;
    runner.tap(kAt);
    ASSERT_EQ(caster->clicks.size(), 1u);
    EXPECT_EQ(caster->clicks[0], skill);
    EXPECT_FALSE(cooling()) << "only the owner starts a cool-down";
}

TEST_F(KVSkillButtonTest, DuringTheCoolDownTapsAndProgramTapsDoNothing) {
    runner.tap(kAt);
    ASSERT_EQ(skill->getState(), KVSkillButton::kCooling);
    EXPECT_TRUE(skill->getMaskSprite()->isVisible());
    runner.stepSeconds(1.f);
    runner.tap(kAt);
    // A tap made from code is held back by the cool-down as well, so the count stays at the one
    // tap that started it.
    skill->activeSkillButton();
    EXPECT_EQ(caster->clicks.size(), 1u);
}

TEST_F(KVSkillButtonTest, ACoolDownSweepsTheWholeCircleOverItsDuration) {
    // The second round shows that nothing is left over from the first: the sweep must start near 0
    // again and report its end once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first cool-down" : "second cool-down");
        runner.tap(kAt);
        ASSERT_TRUE(cooling());
        EXPECT_LT(sweep(), 2.f) << "starts from nothing";
        runner.stepSeconds(kCoolDown / 2);
        // Half of 5 seconds is 50 percent; the tolerance of 2 percent allows 0.1 seconds for the
        // frames spent on the tap.
        EXPECT_NEAR(sweep(), 50.f, 2.f);
        // Brings the total to about 4.8 seconds, just short of the end; the 0.3 seconds stepped
        // below carry it past 5.
        runner.stepSeconds(kCoolDown / 2 - 0.2f);
        EXPECT_TRUE(cooling());
        EXPECT_EQ(caster->coolOvers.size(), static_cast<size_t>(round));
        runner.stepSeconds(0.3f);
        EXPECT_FALSE(cooling());
        EXPECT_FALSE(skill->getMaskSprite()->isVisible());
        EXPECT_EQ(skill->getState(), KVSkillButton::kReady);
        ASSERT_EQ(caster->coolOvers.size(), static_cast<size_t>(round + 1));
        EXPECT_EQ(caster->coolOvers.back(), skill);
    }
    EXPECT_EQ(caster->clicks.size(), 2u);
}

TEST_F(KVSkillButtonTest, EnablingDuringACoolDownWaitsForItsEnd) {
    runner.tap(kAt);
    skill->setSkillButtonEnabled(true);
    // Enabling must not unlock the inner button early, or a tap could cast again in the middle of
    // the cool-down.
    EXPECT_FALSE(skill->getButton()->isEnabled());
    runner.tap(kAt);
    EXPECT_EQ(caster->clicks.size(), 1u);
    runner.stepSeconds(kCoolDown + 0.1f);
    // Keeps the last tap from starting another cool-down; only its arrival matters here.
    caster->castOnClick = false;
    runner.tap(kAt);
    EXPECT_EQ(caster->clicks.size(), 2u) << "tappable once the cool-down is over";
}

TEST_F(KVSkillButtonTest, DisablingStopsTapsUntilEnabledAgain) {
    caster->castOnClick = false;
    skill->setSkillButtonEnabled(false);
    runner.tap(kAt);
    EXPECT_TRUE(caster->clicks.empty());
    skill->setSkillButtonEnabled(true);
    runner.tap(kAt);
    EXPECT_EQ(caster->clicks.size(), 1u);
}

TEST_F(KVSkillButtonTest, AProgramTapWhileReadyGoesThroughTheSameCheck) {
    caster->castOnClick = false;
    skill->activeSkillButton();
    EXPECT_EQ(caster->clicks.size(), 1u);
    // Disabling blocks taps made from code too, not only touches.
    skill->setSkillButtonEnabled(false);
    skill->activeSkillButton();
    EXPECT_EQ(caster->clicks.size(), 1u);
}

TEST_F(KVSkillButtonTest, WithoutAnOwnerATapDoesNothing) {
    // The owner is null although a click selector is given, so a tap has nobody to call and no
    // cool-down starts.
    KVSkillButton* lone = KVSkillButton::createSkillButton(kCoolDown, "skill_mask.png", "skill_solbrand.png", nullptr,
                                                           KV_SELECTOR(Caster::onClick), nullptr);
    ASSERT_NE(lone, nullptr);
    lone->setPosition(100, 100);
    scene->addChild(lone);
    runner.tap({100, 100});
    EXPECT_EQ(lone->getState(), KVSkillButton::kReady);
    EXPECT_TRUE(caster->clicks.empty());
}

TEST_F(KVSkillButtonTest, TheLayersStackButtonMaskSweep) {
    EXPECT_EQ(skill->getMaskSprite()->getZOrder(), 0);
    // The higher order draws the sweep over the mask.
    EXPECT_EQ(skill->getProgressTimer()->getZOrder(), 100);
    EXPECT_EQ(skill->getProgressTimer()->getType(), engine::ProgressTimer::Type::Radial);
    EXPECT_FLOAT_EQ(skill->getCdTime(), kCoolDown);
}

}  // namespace
