// The battle played with a controller (or the keyboard, which plays the same pad).

#include <gtest/gtest.h>

#include "engine/platform/Gamepad.h"
#include "HudBattleTest.h"
#include "hud/KVSkillButton.h"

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
