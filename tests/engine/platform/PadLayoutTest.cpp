// The keyboard and the controller playing the game's pad through a layout: what a key or
// a button plays, the presses counted for it, and a capture that takes a press first.

#include "engine/platform/PadLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::GamepadButton;
using engine::Key;
using engine::PadLayout;
using engine::PadTarget;

// Tests press keys and controller buttons on a PadInputs and read back the GamepadState it works
// out through the installed PadLayout. The layout and the capture are static, shared by every
// PadInputs, so TearDown restores the standard layout and removes the capture for the next test.
// `inputs` starts empty in each test, as gtest builds a new fixture for every one.
class PadLayoutTest : public ::testing::Test {
protected:
    void TearDown() override {
        PadLayout::install(PadLayout::standard());
        // A test's capture refers to that test's local variables, which are gone by now, so no
        // press may happen before it is cleared.
        PadLayout::setCapture(nullptr);
    }
    engine::PadInputs inputs;
};

TEST_F(PadLayoutTest, TheStandardLayoutPlaysTheKeysTheGameAlwaysHad) {
    struct Case {
        Key key;
        // What the key should play; none() means the press must leave no trace in the state.
        PadTarget plays;
    } cases[] = {
        {Key::W, PadTarget::stick(0, 1)},   {Key::Up, PadTarget::stick(0, 1)},   {Key::A, PadTarget::stick(-1, 0)},
        {Key::S, PadTarget::stick(0, -1)},  {Key::D, PadTarget::stick(1, 0)},    {Key::Right, PadTarget::stick(1, 0)},
        {Key::J, PadTarget::of(GamepadButton::A)}, {Key::Space, PadTarget::of(GamepadButton::A)},
        {Key::U, PadTarget::of(GamepadButton::B)}, {Key::K, PadTarget::of(GamepadButton::X)},
        {Key::L, PadTarget::of(GamepadButton::Y)}, {Key::I, PadTarget::of(GamepadButton::RightShoulder)},
        {Key::Return, PadTarget::of(GamepadButton::Start)}, {Key::Z, PadTarget::none()},
        {Key::Escape, PadTarget::none()},
    };
    for (const Case& c : cases) {
        // A new one per case, since no key is released here: with W still held, pressing A would
        // give a diagonal instead of (-1, 0).
        engine::PadInputs fresh;
        fresh.key(c.key, true);
        const engine::GamepadState s = fresh.state();
        if (c.plays.kind == PadTarget::Kind::Stick) {
            EXPECT_EQ(s.leftStick, c.plays.direction) << engine::findKey(c.key)->id;
        } else if (c.plays.kind == PadTarget::Kind::Button) {
            EXPECT_TRUE(s.isDown(c.plays.button)) << engine::findKey(c.key)->id;
            EXPECT_EQ(s.pressCount(c.plays.button), 1u) << engine::findKey(c.key)->id;
        } else {
            // Compares the whole state, so a stray stick direction, held button or counted press
            // would all show.
            EXPECT_EQ(s, engine::GamepadState()) << engine::findKey(c.key)->id;
        }
    }
}

TEST_F(PadLayoutTest, TwoWalkKeysTogetherWalkDiagonallyAtFullSpeed) {
    inputs.key(Key::W, true);
    inputs.key(Key::D, true);
    // Up (0, 1) and right (1, 0) add up to (1, 1), about 1.41 long. The stick must be brought back
    // to length 1, near (0.71, 0.71), or diagonals would be faster.
    const engine::Vec2 stick = inputs.state().leftStick;
    EXPECT_NEAR(stick.length(), 1.f, 1e-5f);
    EXPECT_GT(stick.x, 0.f);
    EXPECT_GT(stick.y, 0.f);
    // Lets go of both keys at once, without a key-up for either.
    inputs.releaseKeys();
    EXPECT_EQ(inputs.state().leftStick, engine::Vec2());
}

TEST_F(PadLayoutTest, AnInstalledLayoutMovesKeysAndControllerButtonsToOtherPadButtons) {
    // Starts without the standard key bindings, so only what is set here plays.
    PadLayout layout;
    layout.setKey(Key::H, PadTarget::of(GamepadButton::X));
    layout.setButton(GamepadButton::LeftShoulder, PadTarget::of(GamepadButton::A));
    layout.setButton(GamepadButton::A, PadTarget::none());
    PadLayout::install(layout);

    inputs.key(Key::K, true);  // the old fireball key plays nothing now
    inputs.key(Key::H, true);
    // The raw state tells what is held, while presses are reported apart through buttonPressed.
    // The count of 1 for A below shows that holding alone adds none.
    engine::GamepadState raw;
    raw.connected = true;
    raw.buttons[static_cast<int>(GamepadButton::LeftShoulder)] = true;
    raw.buttons[static_cast<int>(GamepadButton::A)] = true;
    inputs.setController(&raw);
    inputs.buttonPressed(GamepadButton::LeftShoulder);
    inputs.buttonPressed(GamepadButton::A);

    const engine::GamepadState s = inputs.state();
    // K plays X in the standard layout, so a count of 2 would mean its old binding had survived
    // beside H.
    EXPECT_EQ(s.pressCount(GamepadButton::X), 1u);
    EXPECT_TRUE(s.isDown(GamepadButton::A)) << "held through the left shoulder";
    EXPECT_EQ(s.pressCount(GamepadButton::A), 1u) << "the controller's own A plays nothing";
    EXPECT_FALSE(s.isDown(GamepadButton::LeftShoulder));
}

TEST_F(PadLayoutTest, ACaptureTakesThePressesItWantsAndLetsTheOthersThrough) {
    std::vector<std::pair<PadLayout::Device, int>> offered;
    // Returning true takes the press away from the pad; false lets it play as usual. The code is a
    // Key or a GamepadButton as a plain int, and only the device tells which.
    PadLayout::setCapture([&](PadLayout::Device d, int code) {
        offered.emplace_back(d, code);
        return code == static_cast<int>(Key::J);
    });
    inputs.key(Key::J, true);
    inputs.key(Key::K, true);
    inputs.key(Key::K, true);  // still held: no second offer
    inputs.buttonPressed(GamepadButton::Y);
    // Under the standard layout J plays A, K plays X and the controller's Y plays itself. Only J
    // was taken, so only A stays at 0.
    const engine::GamepadState s = inputs.state();
    EXPECT_EQ(s.pressCount(GamepadButton::A), 0u) << "taken by the capture";
    EXPECT_EQ(s.pressCount(GamepadButton::X), 1u);
    EXPECT_EQ(s.pressCount(GamepadButton::Y), 1u);
    // Four presses, three offers, in the order they came: the repeated K is neither offered nor
    // counted again.
    const std::vector<std::pair<PadLayout::Device, int>> expected = {
        {PadLayout::Device::Keyboard, static_cast<int>(Key::J)},
        {PadLayout::Device::Keyboard, static_cast<int>(Key::K)},
        {PadLayout::Device::Controller, static_cast<int>(GamepadButton::Y)}};
    EXPECT_EQ(offered, expected);
}

TEST_F(PadLayoutTest, EveryKeyAndButtonNameReadsBackAsItself) {
    for (const engine::KeyName& k : engine::keyNames()) {
        // An assert, because the next line reads through the pointer.
        ASSERT_NE(engine::findKey(k.id), nullptr) << k.id;
        EXPECT_EQ(engine::findKey(k.id)->key, k.key);
        // Compares addresses, not contents: looking up by key must lead to this very table entry,
        // so a second entry for the same key would fail.
        EXPECT_EQ(engine::findKey(k.key), &k);
        EXPECT_LT(static_cast<size_t>(k.key), PadLayout::kKeySlots) << k.id;
    }
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
        // findButton returns an optional, and an empty one equals no button, so a name that is not
        // found fails here too.
        EXPECT_EQ(engine::findButton(engine::buttonId(static_cast<GamepadButton>(b))), static_cast<GamepadButton>(b));
    }
    // Unknown names are no error: a key gives null, a button an empty optional.
    EXPECT_EQ(engine::findKey("nosuchkey"), nullptr);
    EXPECT_FALSE(engine::findButton("z").has_value());
}

}  // namespace
