#pragma once
// The keyboard or controller as the game reads it (engine::Gamepad), pressed the way a
// player does: a button goes down and up between two frames, a direction is held for a
// frame and let go.

#include "engine/input/HeadlessRunner.h"
#include "engine/platform/Gamepad.h"

namespace testing_support {

inline void padClear() { engine::Gamepad::mutableState() = engine::GamepadState(); }

inline void padPress(engine::HeadlessRunner& runner, engine::GamepadButton button) {
    ++engine::Gamepad::mutableState().presses[static_cast<int>(button)];
    runner.step(1);
}

inline void padHold(engine::HeadlessRunner& runner, engine::GamepadButton button) {
    engine::GamepadState& s = engine::Gamepad::mutableState();
    s.buttons[static_cast<int>(button)] = true;
    ++s.presses[static_cast<int>(button)];
    runner.step(1);
    s.buttons[static_cast<int>(button)] = false;
    runner.step(1);
}

}  // namespace testing_support
