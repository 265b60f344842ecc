// The controls are named for the device the player used last, and follow a binding
// table that replaces the built-in one.

#include "ui/ControlPrompt.h"

#include "engine/platform/InputDevice.h"
#include "support/EngineFixture.h"
#include "ui/KVPromptCap.h"

namespace {

using engine::InputDevice;

// One row names an action and the text expected for it on each device with keys. Touch has no
// column because its expected name is the empty string for every row.
struct PromptCase {
    PromptAction action;
    const char* keyboard;
    const char* controller;
};

class ControlPromptTest : public EngineTest {
protected:
    void TearDown() override {
        // The names set here are shared by the whole process, so they are put back before the base
        // teardown. Otherwise the "F" and "?" table of the rebinding test would still answer in
        // whichever test runs next.
        setControlNames(nullptr);
        engine::LastInput::reset();
        EngineTest::TearDown();
    }
};

TEST_F(ControlPromptTest, EachDeviceNamesItsOwnKeyAndTouchNamesNone) {
    // The keys and buttons the desktop reads (engine/platform/sdl/SdlGamepad) and Back.
    const PromptCase cases[] = {{PromptAction::Attack, "J", "A"},      {PromptAction::Fireball, "K", "X"},
                                {PromptAction::BlackFlame, "L", "Y"},  {PromptAction::Guardian, "U", "B"},
                                {PromptAction::SwitchSword, "I", "RB"}, {PromptAction::Pause, "Enter", "Start"},
                                {PromptAction::Back, "Esc", "B"},      {PromptAction::Confirm, "J", "A"}};
    for (const PromptCase& c : cases) {
        EXPECT_EQ(promptFor(c.action, InputDevice::Keyboard), c.keyboard);
        EXPECT_EQ(promptFor(c.action, InputDevice::Controller), c.controller);
        EXPECT_EQ(promptFor(c.action, InputDevice::Touch), "");
    }
}

TEST_F(ControlPromptTest, ACapFollowsTheLastDeviceAndThePlayersOwnBindings) {
    KVPromptCap* cap = KVPromptCap::create(PromptAction::Attack);
    ASSERT_NE(cap, nullptr);
    scene->addChild(cap);
    runner.step(1);
    // No device has been set yet, so this checks the starting state that the teardown's reset
    // brings back.
    EXPECT_FALSE(cap->isVisible()) << "a touch player sees no cap";

    engine::LastInput::set(InputDevice::Keyboard);
    runner.step(1);
    EXPECT_TRUE(cap->isVisible());
    EXPECT_EQ(cap->shownName(), "J");

    engine::LastInput::set(InputDevice::Controller);
    runner.step(1);
    EXPECT_EQ(cap->shownName(), "A");

    // Rebound attack: the cap shows the new key at once.
    setControlNames([](PromptAction a, InputDevice d) {
        // Everything but attack on the keyboard answers "?", so a cap that asked for the wrong
        // action or device could not show "F" by chance.
        return a == PromptAction::Attack && d == InputDevice::Keyboard ? std::string("F") : std::string("?");
    });
    // The controller was the last device. Without this switch the cap would ask for attack on the
    // controller and get "?".
    engine::LastInput::set(InputDevice::Keyboard);
    runner.step(1);
    EXPECT_EQ(cap->shownName(), "F");

    engine::LastInput::set(InputDevice::Touch);
    runner.step(1);
    EXPECT_FALSE(cap->isVisible());
}

}  // namespace
