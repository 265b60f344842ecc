#pragma once
// What each key and each controller button plays on the game's pad (engine::Gamepad).
//
// The game reads one pad; the keyboard and the first controller both play it through
// the installed layout. A key can hold a pad button or push the left stick one way; a
// controller button can hold a pad button. The standard layout is the keyboard's
// arrows and WASD on the stick, J and Space on A, U on B, K on X, L on Y, I on the right
// shoulder, Enter on Start, and every controller button on itself. The game installs
// its own when the player rebinds. A controller's sticks and triggers are never
// remapped.
//
// PadInputs keeps what is held and how often each pad button went down, and knows no
// SDL type, so the rules are testable on their own; the platform feeds it.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/Keys.h"

namespace engine {

// How a settings file spells a controller button ("a", "lb", "up") and what a player
// reads ("A", "LB", "D-pad up").
const char* buttonId(GamepadButton button);
const char* buttonLabel(GamepadButton button);
std::optional<GamepadButton> findButton(std::string_view id);

struct PadTarget {
    enum class Kind : uint8_t { None, Button, Stick };
    Kind kind = Kind::None;
    GamepadButton button = GamepadButton::A;  // Kind::Button
    Vec2 direction;                           // Kind::Stick: a unit step of the left stick

    static constexpr PadTarget none() { return {}; }
    static constexpr PadTarget of(GamepadButton b) { return {Kind::Button, b, {}}; }
    static constexpr PadTarget stick(float x, float y) { return {Kind::Stick, GamepadButton::A, Vec2(x, y)}; }
    bool operator==(const PadTarget&) const = default;
};

class PadLayout {
public:
    static constexpr size_t kKeySlots = 256;  // every named key's id is below this

    static PadLayout standard();
    // An empty layout: nothing plays anything.
    PadLayout();

    void setKey(Key key, PadTarget target);
    void setButton(GamepadButton physical, PadTarget target);  // Kind::Stick reads as none
    PadTarget forKey(Key key) const;
    PadTarget forButton(GamepadButton physical) const;

    static const PadLayout& current();
    static void install(const PadLayout& layout);

    // While set, every key or controller button that goes down is offered here first;
    // one it takes (returns true) reaches neither the pad nor its press count. A
    // settings page waiting for "press the new key" sets it.
    enum class Device { Keyboard, Controller };
    using Capture = std::function<bool(Device device, int code)>;
    static void setCapture(Capture capture);
    static bool offer(Device device, int code);

private:
    std::array<PadTarget, kKeySlots> _keys;
    std::array<PadTarget, static_cast<size_t>(GamepadButton::Count)> _buttons;
};

class PadInputs {
public:
    // A key down or up; a held key repeating its down is still one press.
    void key(Key key, bool down);
    // A controller button went down: a press of what it plays. (What is held comes with
    // setController; controllers do not repeat.)
    void buttonPressed(GamepadButton physical);
    // The controller as it stands now (its own buttons, sticks, triggers; null: none).
    void setController(const GamepadState* raw);
    // Every key let go (the window lost the keyboard).
    void releaseKeys();

    // Keyboard and controller through the current layout.
    GamepadState state() const;
    // Writes state() into engine::Gamepad.
    void publish() const;

private:
    void count(PadTarget target);

    std::bitset<PadLayout::kKeySlots> _held;
    GamepadState _controller;
    uint32_t _presses[static_cast<int>(GamepadButton::Count)] = {};
};

}  // namespace engine
