/*
 * Keeps, for keyboard and controller separately, which code triggers each battle action, and turns
 * those codes into the pad layout the engine reads. A constant table gives each action its
 * defaults, settings id and pad target; the current codes live in s_bound, which load fills from
 * the settings and bind and resetToDefaults change. Those two then save both devices and install a
 * fresh layout, so settings, codes and layout move together. Within one device no two actions
 * share a code: reading falls back to the defaults on a clash, and binding swaps.
 */
#include "app/Bindings.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <tuple>
#include <utility>

#include "app/Config.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveErrors.h"

namespace {

using engine::GamepadButton;
using engine::Key;
using engine::PadTarget;

// Count follows the last action, so it doubles as the size of a device's code array.
constexpr size_t kActions = static_cast<size_t>(BattleAction::Count);

// The defaults are the keys and buttons the game always had.
constexpr BattleActionInfo kActionTable[] = {
    {BattleAction::WalkUp, "walkup", "action_walkup", Key::W, GamepadButton::DpadUp, PadTarget::stick(0.f, 1.f)},
    {BattleAction::WalkDown, "walkdown", "action_walkdown", Key::S, GamepadButton::DpadDown, PadTarget::stick(0.f, -1.f)},
    {BattleAction::WalkLeft, "walkleft", "action_walkleft", Key::A, GamepadButton::DpadLeft, PadTarget::stick(-1.f, 0.f)},
    {BattleAction::WalkRight, "walkright", "action_walkright", Key::D, GamepadButton::DpadRight,
     PadTarget::stick(1.f, 0.f)},
    {BattleAction::Attack, "attack", "action_attack", Key::J, GamepadButton::A, PadTarget::of(GamepadButton::A)},
    {BattleAction::Fireball, "fireball", "action_fireball", Key::K, GamepadButton::X, PadTarget::of(GamepadButton::X)},
    {BattleAction::BlackFlame, "blackflame", "action_blackflame", Key::L, GamepadButton::Y,
     PadTarget::of(GamepadButton::Y)},
    {BattleAction::Guardian, "guardian", "action_guardian", Key::U, GamepadButton::B, PadTarget::of(GamepadButton::B)},
    {BattleAction::SwitchSword, "switchsword", "action_switchsword", Key::I, GamepadButton::RightShoulder,
     PadTarget::of(GamepadButton::RightShoulder)},
    {BattleAction::Pause, "pause", "action_pause", Key::Return, GamepadButton::Start,
     PadTarget::of(GamepadButton::Start)},
};
// Catches a missing or extra row but not a wrong order: battleActionInfo indexes the table by the
// action's value, so rows must stand in enum order.
static_assert(std::size(kActionTable) == kActions);

// The keys that always do the same (see the header).
constexpr Key kFixedKeys[] = {Key::Up,     Key::Down,      Key::Left, Key::Right, Key::Space,
                              Key::Escape, Key::Backspace, Key::F1,   Key::F11};

// What the battle reads for the controller's d-pad when it walks: the stick, as the
// arrows do; a walk action on the controller plays the d-pad direction.
GamepadButton padWalk(BattleAction a) {
    // The default branch serves WalkRight; controllerPlays calls this only for actions whose
    // target is the stick, which in the table are the four walks.
    switch (a) {
        case BattleAction::WalkUp: return GamepadButton::DpadUp;
        case BattleAction::WalkDown: return GamepadButton::DpadDown;
        case BattleAction::WalkLeft: return GamepadButton::DpadLeft;
        default: return GamepadButton::DpadRight;
    }
}

// What a controller button of the action plays: walks play the d-pad, which the battle
// reads as the stick.
PadTarget controllerPlays(const BattleActionInfo& info) {
    // WalkUp, with its stick target (0, 1), becomes DpadUp here, while Attack keeps button A. The
    // result is therefore a button for every row, which layout relies on when it compares .button.
    return info.plays.kind == PadTarget::Kind::Stick ? PadTarget::of(padWalk(info.action)) : info.plays;
}

// One device's codes, indexed by BattleAction. They are plain ints so that keys and controller
// buttons can go through the same functions.
struct Bound {
    std::array<int, kActions> codes{};
};

int defaultCode(const BattleActionInfo& info, InputDevice device) {
    return device == InputDevice::Keyboard ? static_cast<int>(info.key) : static_cast<int>(info.button);
}

Bound defaults(InputDevice device) {
    Bound b;
    for (const BattleActionInfo& info : kActionTable) b.codes[static_cast<size_t>(info.action)] = defaultCode(info, device);
    return b;
}

// The defaults until the settings are read.
std::array<Bound, 2> s_bound = {defaults(InputDevice::Keyboard), defaults(InputDevice::Controller)};

// s_bound lists the keyboard first, so this relies on Keyboard being 0 and Controller 1.
Bound& bound(InputDevice device) { return s_bound[static_cast<size_t>(device)]; }

// Attack is stored as "key_attack" and "pad_attack"; the prefix lets both devices share one store.
std::string settingsKey(const BattleActionInfo& info, InputDevice device) {
    return std::string(device == InputDevice::Keyboard ? "key_" : "pad_") + info.id;
}

// Settings hold names rather than enum numbers, so renumbering the keys leaves saved bindings
// readable.
std::string storedId(InputDevice device, int code) {
    if (device == InputDevice::Keyboard) {
        const engine::KeyName* k = engine::findKey(static_cast<Key>(code));
        return k ? k->id : "";
    }
    return engine::buttonId(static_cast<GamepadButton>(code));
}

// The code a stored id names, or -1.
int codeOf(InputDevice device, const std::string& id) {
    if (device == InputDevice::Keyboard) {
        const engine::KeyName* k = engine::findKey(id);
        return k ? static_cast<int>(k->key) : -1;
    }
    const auto button = engine::findButton(id);
    return button ? static_cast<int>(*button) : -1;
}

// Sorting a copy puts equal codes side by side, so comparing neighbours is enough and the caller's
// action order stays intact.
bool sharesACode(const Bound& b) {
    auto sorted = b.codes;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

Bound read(InputDevice device) {
    // Starting from the defaults means an action with no stored entry simply keeps its own.
    Bound b = defaults(device);
    engine::KeyValueStore& store = Config::store();
    for (const BattleActionInfo& info : kActionTable) {
        const std::string key = settingsKey(info, device);
        if (!store.hasKey(key)) continue;
        const std::string id = store.getStringForKey(key, "");
        const int code = codeOf(device, id);
        if (code >= 0 && Bindings::canBind(device, code)) {
            b.codes[static_cast<size_t>(info.action)] = code;
        } else {
            // Only this action falls back to its default; the others keep what they read.
            engine::SaveErrors::noteRepair("settings key \"" + key + "\" names no key or button the game lets one bind (\"" +
                                           id + "\"); read as \"" + storedId(device, defaultCode(info, device)) + "\"");
        }
    }
    // Tested after the loop because a stored code can also clash with a default. If only
    // "key_attack" is stored and names W, WalkUp still holds its default W, and the two collide.
    if (sharesACode(b)) {
        engine::SaveErrors::noteRepair(std::string("the settings give two actions the same ") +
                                       (device == InputDevice::Keyboard ? "key" : "controller button") +
                                       "; every one reads as its default");
        // The whole device goes back, not just the clashing pair: the defaults are distinct among
        // themselves, but a single default could meet another stored code.
        return defaults(device);
    }
    return b;
}

// Writes every action, defaults included. Nothing is flushed here; saveAndInstall does that once,
// after both devices.
void write(InputDevice device) {
    engine::KeyValueStore& store = Config::store();
    for (const BattleActionInfo& info : kActionTable) {
        store.setStringForKey(settingsKey(info, device), storedId(device, bindingFor(info.action, device)));
    }
}

// Works from s_bound, so callers must change the codes there first.
void saveAndInstall() {
    write(InputDevice::Keyboard);
    write(InputDevice::Controller);
    Config::store().flush();
    engine::PadLayout::install(Bindings::layout());
}

}  // namespace

std::span<const BattleActionInfo> battleActions() { return kActionTable; }

const BattleActionInfo& battleActionInfo(BattleAction action) { return kActionTable[static_cast<size_t>(action)]; }

int bindingFor(BattleAction action, InputDevice device) { return bound(device).codes[static_cast<size_t>(action)]; }

std::string bindingName(InputDevice device, int code) {
    if (device == InputDevice::Keyboard) {
        const engine::KeyName* k = engine::findKey(static_cast<Key>(code));
        return k ? k->label : "?";
    }
    // The range is checked before the cast, so buttonLabel gets only real buttons; an unknown key
    // is caught by its failed lookup instead.
    if (code < 0 || code >= static_cast<int>(GamepadButton::Count)) return "?";
    return engine::buttonLabel(static_cast<GamepadButton>(code));
}

std::string bindingLabel(BattleAction action, InputDevice device) {
    return bindingName(device, bindingFor(action, device));
}

std::span<const Key> Bindings::fixedKeys() { return kFixedKeys; }

// Any controller button may be bound, but a key needs a known name, since that is how it is
// stored, and must not be one of the fixed keys.
bool Bindings::canBind(InputDevice device, int code) {
    if (device == InputDevice::Controller) return code >= 0 && code < static_cast<int>(GamepadButton::Count);
    const Key key = static_cast<Key>(code);
    return engine::findKey(key) && std::find(std::begin(kFixedKeys), std::end(kFixedKeys), key) == std::end(kFixedKeys);
}

bool Bindings::bind(BattleAction action, InputDevice device, int code) {
    // Count would index past the end of the code array.
    if (!canBind(device, code) || action >= BattleAction::Count) return false;
    auto& codes = bound(device).codes;
    const size_t self = static_cast<size_t>(action);
    for (int& other : codes) {
        // The action that held the code takes this one's old code. With Attack on J and Fireball
        // on K, binding Attack to K leaves Fireball on J. This must run before codes[self] is
        // overwritten, or the old code is gone.
        if (other == code) other = codes[self];
    }
    codes[self] = code;
    saveAndInstall();
    return true;
}

// The defaults are written out as ordinary entries; the stored ones are not erased.
void Bindings::resetToDefaults() {
    bound(InputDevice::Keyboard) = defaults(InputDevice::Keyboard);
    bound(InputDevice::Controller) = defaults(InputDevice::Controller);
    saveAndInstall();
}

// Installs without saving, so entries that read as defaults stay unchanged in the settings until
// the next bind or reset.
void Bindings::load() {
    bound(InputDevice::Keyboard) = read(InputDevice::Keyboard);
    bound(InputDevice::Controller) = read(InputDevice::Controller);
    engine::PadLayout::install(layout());
}

// Built from an empty layout each time, so a key that lost its action does not keep its former
// target.
engine::PadLayout Bindings::layout() {
    engine::PadLayout l;
    for (auto [key, x, y] : {std::tuple{Key::Left, -1.f, 0.f}, std::tuple{Key::Right, 1.f, 0.f},
                             std::tuple{Key::Up, 0.f, 1.f}, std::tuple{Key::Down, 0.f, -1.f}}) {
        l.setKey(key, PadTarget::stick(x, y));
    }
    // Space strikes whichever key Attack is bound to.
    l.setKey(Key::Space, battleActionInfo(BattleAction::Attack).plays);
    for (const BattleActionInfo& info : kActionTable) {
        // Cannot overwrite the arrows or Space set above, because canBind refuses fixed keys.
        l.setKey(static_cast<Key>(bindingFor(info.action, InputDevice::Keyboard)), info.plays);
    }
    // A controller button no action has plays itself, unless an action's pad button is
    // what it would play: that one belongs to the action's own binding.
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
        const auto button = static_cast<GamepadButton>(b);
        // If Attack moves from A to a button no action had, A is still what Attack plays, so A
        // itself gets no target and does not strike as a second attack button.
        const bool someonesPlay = std::any_of(std::begin(kActionTable), std::end(kActionTable),
                                              [&](const BattleActionInfo& info) { return controllerPlays(info).button == button; });
        l.setButton(button, someonesPlay ? PadTarget::none() : PadTarget::of(button));
    }
    for (const BattleActionInfo& info : kActionTable) {
        // Must come after the loop above, which has just cleared buttons such as A; bound ones get
        // their target back here.
        l.setButton(static_cast<GamepadButton>(bindingFor(info.action, InputDevice::Controller)), controllerPlays(info));
    }
    return l;
}

// Describes the default table, not s_bound, so the text stays the same after a rebind.
std::vector<Bindings::Row> Bindings::defaultControls() {
    auto key = [](BattleAction a) { return bindingName(InputDevice::Keyboard, defaultCode(battleActionInfo(a), InputDevice::Keyboard)); };
    auto pad = [](BattleAction a) {
        return bindingName(InputDevice::Controller, defaultCode(battleActionInfo(a), InputDevice::Controller));
    };
    std::vector<Row> rows;
    // The keys are joined up, left, down, right, which gives the familiar W, A, S, D order.
    rows.push_back({"walk",
                    "arrows or " + key(BattleAction::WalkUp) + key(BattleAction::WalkLeft) + key(BattleAction::WalkDown) +
                        key(BattleAction::WalkRight),
                    "left stick or d-pad"});
    rows.push_back({"attack", key(BattleAction::Attack) + " or Space", pad(BattleAction::Attack)});
    const std::pair<BattleAction, const char*> single[] = {{BattleAction::Fireball, "fireball"},
                                                           {BattleAction::BlackFlame, "black flame"},
                                                           {BattleAction::Guardian, "guardian form, or leave it"},
                                                           {BattleAction::SwitchSword, "switch sword"},
                                                           {BattleAction::Pause, "pause menu"}};
    for (const auto& [action, what] : single) rows.push_back({what, key(action), pad(action)});
    // Going back shares Guardian's default button, hence the note that it applies outside a
    // running battle.
    rows.push_back({"back: leave the screen (the forge and the skill shop: as their back arrow does); in battle "
                    "close the open box or pause menu, else ask to leave it (not in the tutorial); on the main menu "
                    "ask to quit; on the controls page stop waiting for a new key",
                    "Escape or Backspace", pad(BattleAction::Guardian) + ", outside a running battle"});
    // The other screens: the focus ring moves as the hero walks and taps as the attack strikes.
    const std::string walkKeys = key(BattleAction::WalkUp) + key(BattleAction::WalkLeft) + key(BattleAction::WalkDown) +
                                 key(BattleAction::WalkRight);
    rows.push_back({"on every other screen: move the focus ring", "arrows or " + walkKeys, "left stick or d-pad"});
    rows.push_back({"press what the ring marks, as a tap would", key(BattleAction::Attack) + ", Space or Enter",
                    pad(BattleAction::Attack)});
    rows.push_back({"the Menu key (no screen uses it)", "F1", "—"});
    rows.push_back({"fullscreen on or off (desktop)", "F11 or Alt+Enter", "—"});
    return rows;
}
