/*
 * Maps physical keys and controller buttons to game buttons and stick directions, and merges both
 * devices into one GamepadState. Presses go first to the capture, if one is set, and otherwise
 * raise a counter through the installed layout. Held keys and the raw controller state are stored
 * unmapped and translated when state() runs, so a newly installed layout applies at once to what
 * is already held. Gamepad readers see the result only after publish().
 */
#include "engine/platform/PadLayout.h"

#include <cmath>

#include <iterator>
#include <tuple>
#include <utility>

namespace engine {
namespace {

struct ButtonName {
    const char* id;
    const char* label;
};

// In GamepadButton order; the ids are the ones input scripts use.
constexpr ButtonName kButtonNames[] = {
    {"a", "A"},          {"b", "B"},           {"x", "X"},          {"y", "Y"},
    {"back", "Back"},    {"start", "Start"},   {"lb", "LB"},        {"rb", "RB"},
    {"up", "D-pad up"},  {"down", "D-pad down"}, {"left", "D-pad left"}, {"right", "D-pad right"},
};
// Catches a missing or extra row, but not two rows swapped: the names are indexed by enum value,
// so the order must be kept by hand.
static_assert(std::size(kButtonNames) == static_cast<size_t>(GamepadButton::Count));

// The key's own number is its index, for example 225 for LeftShift, so callers compare it with
// kKeySlots before indexing.
size_t slot(Key key) { return static_cast<size_t>(key); }

// Built on first use, so the standard layout is in place before anything can read it.
PadLayout& installed() {
    static PadLayout layout = PadLayout::standard();
    return layout;
}

PadLayout::Capture& capture() {
    static PadLayout::Capture c;
    return c;
}

}  // namespace

const char* buttonId(GamepadButton b) { return kButtonNames[static_cast<size_t>(b)].id; }
const char* buttonLabel(GamepadButton b) { return kButtonNames[static_cast<size_t>(b)].label; }

std::optional<GamepadButton> findButton(std::string_view id) {
    for (size_t i = 0; i < std::size(kButtonNames); ++i) {
        if (id == kButtonNames[i].id) return static_cast<GamepadButton>(i);
    }
    return std::nullopt;
}

PadLayout::PadLayout() = default;

PadLayout PadLayout::standard() {
    PadLayout l;
    // Each direction gets an arrow key and a letter key, with y pointing up.
    for (auto [key, alt, x, y] : {std::tuple{Key::Left, Key::A, -1.f, 0.f}, std::tuple{Key::Right, Key::D, 1.f, 0.f},
                                  std::tuple{Key::Up, Key::W, 0.f, 1.f}, std::tuple{Key::Down, Key::S, 0.f, -1.f}}) {
        l.setKey(key, PadTarget::stick(x, y));
        l.setKey(alt, PadTarget::stick(x, y));
    }
    for (auto [key, button] : {std::pair{Key::J, GamepadButton::A}, std::pair{Key::Space, GamepadButton::A},
                               std::pair{Key::U, GamepadButton::B}, std::pair{Key::K, GamepadButton::X},
                               std::pair{Key::L, GamepadButton::Y}, std::pair{Key::I, GamepadButton::RightShoulder},
                               std::pair{Key::Return, GamepadButton::Start}}) {
        l.setKey(key, PadTarget::of(button));
    }
    // Every controller button starts out mapped to itself.
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
        l.setButton(static_cast<GamepadButton>(i), PadTarget::of(static_cast<GamepadButton>(i)));
    }
    return l;
}

void PadLayout::setKey(Key key, PadTarget target) {
    if (slot(key) < kKeySlots) _keys[slot(key)] = target;
}

void PadLayout::setButton(GamepadButton physical, PadTarget target) {
    // state() takes only button targets from controller buttons, so a stick target is stored as
    // none.
    if (target.kind == PadTarget::Kind::Stick) target = PadTarget::none();
    _buttons[static_cast<size_t>(physical)] = target;
}

PadTarget PadLayout::forKey(Key key) const { return slot(key) < kKeySlots ? _keys[slot(key)] : PadTarget::none(); }

PadTarget PadLayout::forButton(GamepadButton physical) const { return _buttons[static_cast<size_t>(physical)]; }

const PadLayout& PadLayout::current() { return installed(); }

// Overwrites the one shared layout in place; references obtained earlier from current() see the
// new mapping.
void PadLayout::install(const PadLayout& layout) { installed() = layout; }

void PadLayout::setCapture(Capture c) { capture() = std::move(c); }

// True means the capture took the press, and the callers then leave it uncounted.
bool PadLayout::offer(Device device, int code) {
    if (!capture()) return false;
    // The capture may replace itself (or clear) while it runs.
    Capture c = capture();
    return c(device, code);
}

// A key on the stick also counts as a press of the d-pad its way: the stick is read as it
// stands, so a tap shorter than a frame would not move the menus' focus otherwise.
void PadInputs::count(PadTarget target) {
    if (target.kind == PadTarget::Kind::Button) ++_presses[static_cast<int>(target.button)];
    if (target.kind != PadTarget::Kind::Stick) return;
    const Vec2 d = target.direction;
    // One press counts for one direction only; with equal components the horizontal one wins. A
    // (0, 0) direction fails both tests and counts nothing.
    if (std::fabs(d.x) >= std::fabs(d.y) && d.x != 0.f)
        ++_presses[static_cast<int>(d.x > 0 ? GamepadButton::DpadRight : GamepadButton::DpadLeft)];
    else if (d.y != 0.f)
        ++_presses[static_cast<int>(d.y > 0 ? GamepadButton::DpadUp : GamepadButton::DpadDown)];
}

void PadInputs::key(Key key, bool down) {
    const size_t i = slot(key);
    if (i >= PadLayout::kKeySlots) return;
    // Only the change from up to down is offered and counted, so repeated downs of a held key add
    // nothing. A captured press returns before the key is marked held, which keeps it out of
    // state() too.
    if (down && !_held[i]) {
        if (PadLayout::offer(PadLayout::Device::Keyboard, static_cast<int>(key))) return;
        count(PadLayout::current().forKey(key));
    }
    _held[i] = down;
}

// Counts one press per call; whether the button is held comes from setController instead.
void PadInputs::buttonPressed(GamepadButton physical) {
    if (PadLayout::offer(PadLayout::Device::Controller, static_cast<int>(physical))) return;
    count(PadLayout::current().forButton(physical));
}

// Null puts the stored controller back at rest and disconnected.
void PadInputs::setController(const GamepadState* raw) { _controller = raw ? *raw : GamepadState(); }

// The press counts stay, so readers comparing them with an earlier value are not misled.
void PadInputs::releaseKeys() { _held.reset(); }

GamepadState PadInputs::state() const {
    const PadLayout& layout = PadLayout::current();
    GamepadState s;
    s.connected = _controller.connected;
    s.leftStick = _controller.leftStick;
    s.rightStick = _controller.rightStick;
    s.leftTrigger = _controller.leftTrigger;
    s.rightTrigger = _controller.rightTrigger;
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
        const PadTarget t = layout.forButton(static_cast<GamepadButton>(i));
        // Only ever sets true, so when two buttons share a target, releasing one leaves it down
        // while the other is held.
        if (_controller.buttons[i] && t.kind == PadTarget::Kind::Button) s.buttons[static_cast<int>(t.button)] = true;
    }
    // The keyboard adds to whatever the controller says; its stick wins while pushed.
    Vec2 keys;
    for (size_t i = 0; i < PadLayout::kKeySlots; ++i) {
        if (!_held[i]) continue;
        const PadTarget t = layout.forKey(static_cast<Key>(i));
        if (t.kind == PadTarget::Kind::Button) s.buttons[static_cast<int>(t.button)] = true;
        if (t.kind == PadTarget::Kind::Stick) keys = keys + t.direction;
    }
    // Right and Up add to (1, 1), shortened to about (0.71, 0.71), so a diagonal pushes no harder
    // than a single key. Left and Right cancel to zero, and the controller's stick stays in
    // effect.
    if (keys.lengthSquared() > 0.f) s.leftStick = keys.normalized();
    // Counts come from the mapped presses gathered here; the raw controller's own counts are not
    // used.
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) s.presses[i] = _presses[i];
    return s;
}

void PadInputs::publish() const { Gamepad::mutableState() = state(); }

}  // namespace engine
