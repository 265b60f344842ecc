// The battle with the keyboard or a controller only: its stories advance on the tap
// keys, its boxes and pause menu answer them, the tutorial's spotlights are pressed
// with them, and while the battle runs the keys play the hero, never a HUD button.

#include "engine/input/Menu.h"
#include "engine/platform/InputDevice.h"
#include "game/hud/HudBattleTest.h"
#include "story/GuideLayer.h"
#include "story/StoryLayer.h"
#include "support/FocusWalk.h"
#include "support/PadPresses.h"
#include "ui/KVFocus.h"

namespace {

using engine::GamepadButton;
using testing_support::padHold;
using testing_support::padPress;

class HudFocusTest : public HudBattleTest {
protected:
    void SetUp() override {
        HudBattleTest::SetUp();
        engine::LastInput::reset();
        testing_support::padClear();
        focus = KVFocus::install();
    }
    void TearDown() override {
        testing_support::padClear();
        HudBattleTest::TearDown();
    }
    template <class T>
    T* sceneChild() const {
        for (engine::Node* child : battle->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    std::vector<KVFocusTarget> targets() const { return KVFocus::targets(battle.get()); }

    KVFocus* focus = nullptr;
};

TEST_F(HudFocusTest, TheOpeningStoryAdvancesOnEveryTapKeyAndTheBattleStartsAfterIt) {
    startLevel(1, 1);
    StoryLayer* story = sceneChild<StoryLayer>();
    ASSERT_NE(story, nullptr);
    ASSERT_GE(story->getCount(), 3);
    ASSERT_EQ(targets().size(), 1u) << "only the story panel, nothing of the HUD under it";
    // J and Space are A; Return is Start.
    padPress(runner, GamepadButton::A);
    EXPECT_EQ(story->getShown(), 2);
    padPress(runner, GamepadButton::Start);
    EXPECT_EQ(story->getShown(), 3);
    for (int i = 0; i < 20 && sceneChild<StoryLayer>(); ++i) padPress(runner, GamepadButton::A);
    EXPECT_EQ(sceneChild<StoryLayer>(), nullptr);
    EXPECT_FALSE(battlePaused());
    EXPECT_TRUE(KVFocus::keysPlayScene(battle.get()));
}

TEST_F(HudFocusTest, WhileTheBattleRunsTheKeysPlayTheHeroAndNoHudButtonTakesFocus) {
    startQuietLevel();
    ASSERT_TRUE(KVFocus::keysPlayScene(battle.get()));
    padHold(runner, GamepadButton::DpadRight);
    EXPECT_EQ(focus->focused(), nullptr);
    padPress(runner, GamepadButton::A);  // an attack, not a tap on the focused portrait or menu
    runner.step(2);
    EXPECT_EQ(pauseMenu(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), battle.get());
}

TEST_F(HudFocusTest, TheLeaveBoxOpenedByEscapeIsAnsweredWithKeys) {
    startQuietLevel();
    runner.pressBack();
    runner.step(1);
    ASSERT_NE(backBox(), nullptr);
    ASSERT_EQ(targets().size(), 2u) << "OK and Cancel, nothing under the box";
    // Cancel is on the right of OK.
    padHold(runner, GamepadButton::DpadRight);
    padHold(runner, GamepadButton::DpadRight);
    const KVFocusTarget* f = focus->focused();
    ASSERT_NE(f, nullptr);
    const auto both = targets();
    const float rightmost = std::max(both[0].tapAt.x, both[1].tapAt.x);
    if (f->tapAt.x != rightmost) padHold(runner, GamepadButton::DpadRight);
    padPress(runner, GamepadButton::A);
    runner.step(1);
    EXPECT_EQ(backBox(), nullptr);
    EXPECT_FALSE(battlePaused());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), battle.get());

    // B is Back: it closes the box the way Escape does.
    runner.pressBack();
    runner.step(1);
    ASSERT_NE(backBox(), nullptr);
    padPress(runner, GamepadButton::B);
    runner.step(1);
    EXPECT_EQ(backBox(), nullptr);
    EXPECT_FALSE(battlePaused());
}

TEST_F(HudFocusTest, StartOpensThePauseMenuWhoseEveryButtonTheFocusReaches) {
    startQuietLevel();
    padPress(runner, GamepadButton::Start);
    runner.step(1);
    ASSERT_NE(pauseMenu(), nullptr);
    const auto all = targets();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(testing_support::focusReachable(runner, *focus).size(), all.size());
    padPress(runner, GamepadButton::B);  // Back resumes, as the Back key does
    runner.step(1);
    EXPECT_EQ(pauseMenu(), nullptr);
    EXPECT_FALSE(battlePaused());
}

TEST_F(HudFocusTest, TheTutorialsSpotlightsArePressedWithTheTapKey) {
    startLevel(0, 1);
    GuideLayer* guide = battle->getGuideLayer();
    ASSERT_NE(guide, nullptr);
    // The message of the first spotlight, then the spotlight itself.
    ASSERT_NE(dynamic_cast<StoryLayer*>(targets().at(0).node.get()), nullptr);
    padPress(runner, GamepadButton::A);
    ASSERT_EQ(targets().size(), 1u);
    EXPECT_EQ(targets()[0].node.get(), guide);
    padPress(runner, GamepadButton::A);
    EXPECT_TRUE(guide->getIsBusy()) << "the first demonstration runs";
    EXPECT_TRUE(targets().empty()) << "nothing to press while it runs";
}

}  // namespace

namespace {

TEST_F(HudFocusTest, TheWholeTutorialPlaysOnTheTapKeyAlone) {
    startLevel(0, 1);
    GuideLayer* guide = battle->getGuideLayer();
    ASSERT_NE(guide, nullptr);
    UserDataManager* profile = UserDataManager::sharedUserDataManager();
    ASSERT_FALSE(profile->getHasGuidePlay());
    // The player presses A now and then, and keeps pressing through the demonstrations.
    for (int i = 0; i < 400 && !profile->getHasGuidePlay(); ++i) {
        padPress(runner, GamepadButton::A);
        runner.step(20);
    }
    EXPECT_TRUE(profile->getHasGuidePlay()) << "stopped at spotlight " << guide->getGuideStep();
}

}  // namespace
