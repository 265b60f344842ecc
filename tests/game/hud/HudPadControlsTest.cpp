// The battle played with a controller (or the keyboard, which plays the same pad).

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/Gamepad.h"
#include "HudBattleTest.h"
#include "hud/KVSkillButton.h"
#include "app/Bindings.h"
#include "engine/platform/PadLayout.h"

using engine::GamepadButton;

namespace {
class HudPadControlsTest : public HudBattleTest {
protected:
    void TearDown() override {
        engine::Gamepad::mutableState() = engine::GamepadState();
        HudBattleTest::TearDown();
    }
    engine::GamepadState& pad() { return engine::Gamepad::mutableState(); }
    // Down for a frame and up again, counted as the platform counts each press.
    void press(GamepadButton b) {
        pad().buttons[static_cast<int>(b)] = true;
        ++pad().presses[static_cast<int>(b)];
        runner.step(1);
        pad().buttons[static_cast<int>(b)] = false;
        runner.step(1);
    }
};
}  // namespace

TEST_F(HudPadControlsTest, TheStickWalksTheHeroAndLettingGoStopsHim) {
    startQuietLevel();
    float x0 = hero()->getPositionX();
    pad().leftStick = {1.f, 0.f};
    runner.step(30);
    EXPECT_EQ(hero()->getActionState(), ActionStateWalk);
    EXPECT_GT(hero()->getPositionX(), x0 + 100.f);
    EXPECT_FALSE(hero()->getFaceLeft());

    pad().leftStick = {0.1f, 0.f};  // inside the dead zone: released
    runner.step(1);
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
}

TEST_F(HudPadControlsTest, ButtonsPressTheHudControlsOncePerPress) {
    startQuietLevel();
    press(GamepadButton::A);
    EXPECT_EQ(hero()->getActionState(), ActionStateAttack);

    runner.stepSeconds(1.f);
    int sword = hero()->getWeaponIndex();
    press(GamepadButton::RightShoulder);
    EXPECT_EQ(hero()->getWeaponIndex(), (sword + 1) % 3);

    runner.stepSeconds(1.f);
    float before = hero()->getMagicValue();
    press(GamepadButton::X);  // the fireball, with its cool-down, like a tap
    EXPECT_FLOAT_EQ(hero()->getMagicValue(), before - 50.f);
    runner.stepSeconds(0.5f);
    float magic = hero()->getMagicValue();
    press(GamepadButton::X);  // still cooling: nothing is cast
    EXPECT_FLOAT_EQ(hero()->getMagicValue(), magic);
}

TEST_F(HudPadControlsTest, APressReleasedWithinOneFrameStillCounts) {
    startQuietLevel();
    // Down and up between two frames: the HUD never sees the button held.
    ++pad().presses[static_cast<int>(GamepadButton::A)];
    runner.step(1);
    EXPECT_EQ(hero()->getActionState(), ActionStateAttack);

    runner.stepSeconds(1.f);
    const int sword = hero()->getWeaponIndex();
    pad().presses[static_cast<int>(GamepadButton::RightShoulder)] += 1;
    runner.step(3);  // a press counts once, not once a frame
    EXPECT_EQ(hero()->getWeaponIndex(), (sword + 1) % 3);
}

TEST_F(HudPadControlsTest, HeldButtonsDoNothingWhileTheBattleIsPaused) {
    startQuietLevel();
    field()->setPause(true);
    pad().leftStick = {1.f, 0.f};
    press(GamepadButton::A);
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
    field()->setPause(false);
    pad().leftStick = {};
    runner.step(1);
    press(GamepadButton::Start);
    EXPECT_NE(pauseMenu(), nullptr);
    EXPECT_TRUE(battlePaused());
}

// ---- the player's own keys ----

namespace {
class ReboundControlsTest : public HudPadControlsTest {
protected:
    void TearDown() override {
        Bindings::resetToDefaults();
        HudPadControlsTest::TearDown();
    }
    // A key held for a while, as the platform hands it over, then let go.
    void hold(engine::Key key, int frames) {
        keys.key(key, true);
        keys.publish();
        runner.step(frames);
        keys.key(key, false);
        keys.publish();
        runner.step(1);
    }
    engine::PadInputs keys;
};
}  // namespace

TEST_F(ReboundControlsTest, AKeyBoundToWalkingMovesTheHeroAndItsOldKeyNoLonger) {
    startQuietLevel();
    ASSERT_TRUE(Bindings::bind(BattleAction::WalkRight, InputDevice::Keyboard, static_cast<int>(engine::Key::H)));
    float x0 = hero()->getPositionX();
    hold(engine::Key::D, 30);
    EXPECT_FLOAT_EQ(hero()->getPositionX(), x0) << "D walks no more";
    hold(engine::Key::H, 30);
    EXPECT_GT(hero()->getPositionX(), x0 + 100.f);
    EXPECT_FALSE(hero()->getFaceLeft());
}

TEST_F(ReboundControlsTest, AControllerButtonBoundToTheAttackAttacks) {
    startQuietLevel();
    ASSERT_TRUE(Bindings::bind(BattleAction::Attack, InputDevice::Controller,
                               static_cast<int>(GamepadButton::LeftShoulder)));
    keys.buttonPressed(GamepadButton::A);  // the old attack button plays nothing now
    keys.publish();
    runner.step(2);
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
    keys.buttonPressed(GamepadButton::LeftShoulder);
    keys.publish();
    runner.step(1);
    EXPECT_EQ(hero()->getActionState(), ActionStateAttack);
}

// A press belongs to the screen it was made on: presses made on a screen pushed over the
// battle (the character screen, help) do nothing when the battle comes back, the press
// that closes that screen included; the next press in the battle works as usual.
TEST_F(HudPadControlsTest, PressesMadeOnAScreenPushedOverTheBattleStayThere) {
    startQuietLevel();
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    runner.step(1);
    for (GamepadButton b : {GamepadButton::A, GamepadButton::Start, GamepadButton::RightShoulder, GamepadButton::B})
        press(b);
    const int sword = hero()->getWeaponIndex();
    ++pad().presses[static_cast<int>(GamepadButton::B)];  // the press that goes back
    engine::Director::getInstance()->popScene();
    runner.step(3);
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle) << "A swung the sword in the battle";
    EXPECT_EQ(pauseMenu(), nullptr) << "Start opened the pause menu";
    EXPECT_FALSE(battlePaused());
    EXPECT_EQ(hero()->getWeaponIndex(), sword);
    EXPECT_FALSE(hero()->isInAegorForm());

    press(GamepadButton::A);
    EXPECT_EQ(hero()->getActionState(), ActionStateAttack);
}
