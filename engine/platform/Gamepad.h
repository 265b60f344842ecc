#pragma once
// The first connected game controller, as the player bot or the game may read it.
// The platform updates it from its events; without a controller everything reads
// at rest.

#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {

enum class GamepadButton : uint8_t { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
                                     DpadUp, DpadDown, DpadLeft, DpadRight, Count };

struct GamepadState {
    bool connected = false;
    Vec2 leftStick;    // −1..1, y up; inside the dead zone reads (0, 0)
    Vec2 rightStick;
    float leftTrigger = 0.f;   // 0..1
    float rightTrigger = 0.f;
    bool buttons[static_cast<int>(GamepadButton::Count)] = {};
    // How often each button went down since start. A press and release between two reads
    // of the state leaves `buttons` as it was; the count still tells of the press.
    uint32_t presses[static_cast<int>(GamepadButton::Count)] = {};
    bool isDown(GamepadButton b) const { return buttons[static_cast<int>(b)]; }
    uint32_t pressCount(GamepadButton b) const { return presses[static_cast<int>(b)]; }
    bool operator==(const GamepadState&) const = default;
};

class Gamepad {
public:
    static const GamepadState& state() { return slot(); }
    // The platform writes here; tests may too.
    static GamepadState& mutableState() { return slot(); }

private:
    static GamepadState& slot() {
        static GamepadState s;
        return s;
    }
};

}  // namespace engine
