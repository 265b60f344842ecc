#pragma once
// Which kind of device the player used last: a finger or the mouse, the keyboard, or a
// game controller. Screens that show a control name the key or button of that device,
// and the keyboard-and-pad focus is shown only while it is not a touch.
//
// The platform writes it as input arrives; `touches` counts every touch that went down
// so a reader polling once a frame still hears a tap that began and ended between two
// reads.

#include <cstdint>

namespace engine {

enum class InputDevice : uint8_t { Touch, Keyboard, Controller };

class LastInput {
public:
    static InputDevice device() { return slot().device; }
    static uint32_t touches() { return slot().touches; }
    static void set(InputDevice device) {
        slot().device = device;
        if (device == InputDevice::Touch) ++slot().touches;
    }
    // Back to a fresh start (tests).
    static void reset() { slot() = State(); }

private:
    struct State {
        InputDevice device = InputDevice::Touch;
        uint32_t touches = 0;
    };
    static State& slot() {
        static State s;
        return s;
    }
};

}  // namespace engine
