#pragma once
// Keys by where they sit on the keyboard, not by what their caps say: the USB HID usage
// id of the position, which is also SDL's scan code. The key at the US "W" is Key::W on
// an AZERTY keyboard too (where its cap says "Z"), so WASD walks on every layout.

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

enum class Key : uint16_t {
    None = 0,
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num1 = 30, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num0,
    Return = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44,
    Minus = 45, Equals = 46, LeftBracket = 47, RightBracket = 48, Backslash = 49,
    Semicolon = 51, Apostrophe = 52, Grave = 53, Comma = 54, Period = 55, Slash = 56,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Insert = 73, Home = 74, PageUp = 75, Delete = 76, End = 77, PageDown = 78,
    Right = 79, Left = 80, Down = 81, Up = 82,
    LeftCtrl = 224, LeftShift = 225, LeftAlt = 226, RightCtrl = 228, RightShift = 229, RightAlt = 230,
};

// Every key above but None: how the settings file spells it ("j", "space", "lshift") and
// what the player reads ("J", "Space", "Left Shift", named as on a US keyboard).
struct KeyName {
    Key key;
    const char* id;
    const char* label;
};

std::span<const KeyName> keyNames();
// Null for a key or an id that is not in the table.
const KeyName* findKey(Key key);
const KeyName* findKey(std::string_view id);

}  // namespace engine
