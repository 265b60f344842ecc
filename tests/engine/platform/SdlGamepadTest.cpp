// The keyboard and a controller as the game reads them: every press is counted, so one
// pressed and released between two frames is not lost, and keys count by position.

#include <gtest/gtest.h>

#include <utility>

#include "engine/platform/Gamepad.h"
#include "engine/platform/InputDevice.h"
#include "engine/platform/sdl/SdlGamepad.h"

namespace {

using engine::GamepadButton;

// A key as a US keyboard reports it: the position and the cap agree.
SDL_Event keyEvent(Uint32 type, SDL_Scancode position, SDL_Keycode cap) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = position;
    e.key.keysym.sym = cap;
    return e;
}

class SdlGamepadTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Gamepad::mutableState() = engine::GamepadState(); }
    static const engine::GamepadState& pad() { return engine::Gamepad::state(); }
    engine::SdlGamepad gamepad;
};

TEST_F(SdlGamepadTest, AKeyPressedAndReleasedBeforeTheNextFrameIsCounted) {
    gamepad.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_J, SDLK_j));
    gamepad.handle(keyEvent(SDL_KEYUP, SDL_SCANCODE_J, SDLK_j));
    EXPECT_FALSE(pad().isDown(GamepadButton::A));
    EXPECT_EQ(pad().pressCount(GamepadButton::A), 1u);

    SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_K, SDLK_k);
    gamepad.handle(repeat);
    repeat.key.repeat = 1;  // holding the key is still one press
    gamepad.handle(repeat);
    EXPECT_TRUE(pad().isDown(GamepadButton::X));
    EXPECT_EQ(pad().pressCount(GamepadButton::X), 1u);
    EXPECT_EQ(pad().pressCount(GamepadButton::A), 1u);
}

TEST_F(SdlGamepadTest, AControllerButtonDownIsCountedEvenIfUpAgainAtOnce) {
    SDL_Event down{};
    down.type = SDL_CONTROLLERBUTTONDOWN;
    down.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    gamepad.handle(down);
    SDL_Event up = down;
    up.type = SDL_CONTROLLERBUTTONUP;
    gamepad.handle(up);
    EXPECT_EQ(pad().pressCount(GamepadButton::Y), 1u);
    EXPECT_EQ(pad().pressCount(GamepadButton::B), 0u);
}

// On AZERTY the key at the US "W" says Z, the one at "A" says Q: they still walk up and
// left, and the key whose cap says W (at the US "Z") walks nowhere.
TEST_F(SdlGamepadTest, KeysWalkByWhereTheySitNotByWhatTheySay) {
    gamepad.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_z));
    EXPECT_EQ(pad().leftStick, engine::Vec2(0.f, 1.f));
    gamepad.handle(keyEvent(SDL_KEYUP, SDL_SCANCODE_W, SDLK_z));
    gamepad.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_q));
    EXPECT_EQ(pad().leftStick, engine::Vec2(-1.f, 0.f));
    gamepad.handle(keyEvent(SDL_KEYUP, SDL_SCANCODE_A, SDLK_q));
    gamepad.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z, SDLK_w));
    EXPECT_EQ(pad().leftStick, engine::Vec2());
}

}  // namespace

namespace {

// The last device used names the prompts, and a click or a finger brings touch back.
TEST_F(SdlGamepadTest, TheLastDeviceUsedIsTheOneThatLastPressedSomething) {
    engine::LastInput::reset();
    gamepad.handle(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_J, SDLK_j));
    EXPECT_EQ(engine::LastInput::device(), engine::InputDevice::Keyboard);
    SDL_Event down{};
    down.type = SDL_CONTROLLERBUTTONDOWN;
    down.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    gamepad.handle(down);
    EXPECT_EQ(engine::LastInput::device(), engine::InputDevice::Controller);
    SDL_Event nudge{};
    nudge.type = SDL_CONTROLLERAXISMOTION;
    nudge.caxis.value = 3000;  // a stick drifting inside its dead zone is nobody
    gamepad.handle(keyEvent(SDL_KEYUP, SDL_SCANCODE_J, SDLK_j));
    gamepad.handle(nudge);
    EXPECT_EQ(engine::LastInput::device(), engine::InputDevice::Controller);
    engine::LastInput::reset();
}

// A direction key tapped between two frames leaves the stick at rest, so it also counts
// as a d-pad press of its way: the menus' focus still moves.
TEST_F(SdlGamepadTest, ADirectionKeyTappedBetweenFramesCountsAsAPressOfItsWay) {
    const std::pair<SDL_Scancode, GamepadButton> keys[] = {{SDL_SCANCODE_RIGHT, GamepadButton::DpadRight},
                                                           {SDL_SCANCODE_A, GamepadButton::DpadLeft},
                                                           {SDL_SCANCODE_UP, GamepadButton::DpadUp},
                                                           {SDL_SCANCODE_S, GamepadButton::DpadDown}};
    for (const auto& [key, way] : keys) {
        const uint32_t before = pad().pressCount(way);
        gamepad.handle(keyEvent(SDL_KEYDOWN, key, SDLK_UNKNOWN));
        gamepad.handle(keyEvent(SDL_KEYUP, key, SDLK_UNKNOWN));
        EXPECT_EQ(pad().leftStick, engine::Vec2());
        EXPECT_EQ(pad().pressCount(way), before + 1) << SDL_GetScancodeName(key);
        EXPECT_FALSE(pad().isDown(way)) << "the battle reads the d-pad as held: the keys never hold it";
    }
}

}  // namespace
