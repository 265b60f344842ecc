/*
 * Holds one constant table that ties each key position to its settings id and its player-facing
 * label, and answers lookups in it. Both findKey overloads scan the rows from the top and return a
 * pointer into the table itself, so results stay valid for the whole run and must not be freed.
 */
#include "engine/platform/Keys.h"

#include <algorithm>

namespace engine {
namespace {

// The array takes its length from its rows, so a new key needs only a new row here besides its
// enum value. Keep keys and ids unique: a lookup stops at the first match, and a later duplicate
// would never be found.
constexpr KeyName kKeys[] = {
    {Key::A, "a", "A"}, {Key::B, "b", "B"}, {Key::C, "c", "C"}, {Key::D, "d", "D"},
    {Key::E, "e", "E"}, {Key::F, "f", "F"}, {Key::G, "g", "G"}, {Key::H, "h", "H"},
    {Key::I, "i", "I"}, {Key::J, "j", "J"}, {Key::K, "k", "K"}, {Key::L, "l", "L"},
    {Key::M, "m", "M"}, {Key::N, "n", "N"}, {Key::O, "o", "O"}, {Key::P, "p", "P"},
    {Key::Q, "q", "Q"}, {Key::R, "r", "R"}, {Key::S, "s", "S"}, {Key::T, "t", "T"},
    {Key::U, "u", "U"}, {Key::V, "v", "V"}, {Key::W, "w", "W"}, {Key::X, "x", "X"},
    {Key::Y, "y", "Y"}, {Key::Z, "z", "Z"},
    {Key::Num1, "1", "1"}, {Key::Num2, "2", "2"}, {Key::Num3, "3", "3"}, {Key::Num4, "4", "4"},
    {Key::Num5, "5", "5"}, {Key::Num6, "6", "6"}, {Key::Num7, "7", "7"}, {Key::Num8, "8", "8"},
    {Key::Num9, "9", "9"}, {Key::Num0, "0", "0"},
    {Key::Return, "return", "Enter"}, {Key::Escape, "escape", "Escape"},
    {Key::Backspace, "backspace", "Backspace"}, {Key::Tab, "tab", "Tab"}, {Key::Space, "space", "Space"},
    {Key::Minus, "minus", "-"}, {Key::Equals, "equals", "="}, {Key::LeftBracket, "leftbracket", "["},
    {Key::RightBracket, "rightbracket", "]"}, {Key::Backslash, "backslash", "\\"},
    {Key::Semicolon, "semicolon", ";"}, {Key::Apostrophe, "apostrophe", "'"}, {Key::Grave, "grave", "`"},
    {Key::Comma, "comma", ","}, {Key::Period, "period", "."}, {Key::Slash, "slash", "/"},
    {Key::F1, "f1", "F1"}, {Key::F2, "f2", "F2"}, {Key::F3, "f3", "F3"}, {Key::F4, "f4", "F4"},
    {Key::F5, "f5", "F5"}, {Key::F6, "f6", "F6"}, {Key::F7, "f7", "F7"}, {Key::F8, "f8", "F8"},
    {Key::F9, "f9", "F9"}, {Key::F10, "f10", "F10"}, {Key::F11, "f11", "F11"}, {Key::F12, "f12", "F12"},
    {Key::Insert, "insert", "Insert"}, {Key::Home, "home", "Home"}, {Key::PageUp, "pageup", "Page Up"},
    {Key::Delete, "delete", "Delete"}, {Key::End, "end", "End"}, {Key::PageDown, "pagedown", "Page Down"},
    {Key::Right, "right", "Right"}, {Key::Left, "left", "Left"}, {Key::Down, "down", "Down"},
    {Key::Up, "up", "Up"},
    {Key::LeftCtrl, "lctrl", "Left Ctrl"}, {Key::LeftShift, "lshift", "Left Shift"},
    {Key::LeftAlt, "lalt", "Left Alt"}, {Key::RightCtrl, "rctrl", "Right Ctrl"},
    {Key::RightShift, "rshift", "Right Shift"}, {Key::RightAlt, "ralt", "Right Alt"},
};

}  // namespace

std::span<const KeyName> keyNames() { return kKeys; }

// Key::None has no row, so it gives null, as does a number cast to Key that matches no row.
const KeyName* findKey(Key key) {
    const auto* it = std::find_if(std::begin(kKeys), std::end(kKeys), [key](const KeyName& k) { return k.key == key; });
    return it == std::end(kKeys) ? nullptr : it;
}

// Compares the whole text, case included: "j" finds Key::J, while "J" is a label and gives null.
// The end pointer is turned into null because it points past the last row and must not be read.
const KeyName* findKey(std::string_view id) {
    const auto* it = std::find_if(std::begin(kKeys), std::end(kKeys), [id](const KeyName& k) { return k.id == id; });
    return it == std::end(kKeys) ? nullptr : it;
}

}  // namespace engine
