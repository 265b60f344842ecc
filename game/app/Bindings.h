#pragma once
// The one place the battle's controls live: every battle action with its key and its
// controller button, one of each per action. The settings file keeps the player's
// choice beside Config's keys ("key_attack" = "j", "pad_attack" = "a", ...); a file
// without them reads as the defaults, and so does a value that names no key, a key the
// game keeps for itself, or a set in which two actions share one key or button.
//
// The bindings become the pad layout the keyboard and the controller play through
// (engine/platform/PadLayout.h): an action's key or button plays the pad button the
// battle reads for it, so the HUD's controls, recordings and replays see the same pad
// whatever the player chose. Keys are positions (engine::Key), so WASD is where WASD is
// on every layout.
//
// Besides the bindings, some keys always do the same thing and cannot be bound: the
// arrows walk (as the controller's left stick does), Space attacks, Escape and
// Backspace go back, F1 is the Menu key, F11 and Alt+Enter switch fullscreen.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/Gamepad.h"
#include "engine/platform/Keys.h"
#include "engine/platform/PadLayout.h"

enum class BattleAction : uint8_t {
    WalkUp, WalkDown, WalkLeft, WalkRight, Attack, Fireball, BlackFlame, Guardian, SwitchSword, Pause, Count
};

enum class InputDevice : uint8_t { Keyboard, Controller };

struct BattleActionInfo {
    BattleAction action;
    const char* id;          // in the settings keys: "key_" + id, "pad_" + id
    const char* textKey;     // the action's name in the string table
    engine::Key key;         // default key
    engine::GamepadButton button;  // default controller button
    engine::PadTarget plays;  // what the battle reads for it on the pad
};

// Every action, in BattleAction order.
std::span<const BattleActionInfo> battleActions();
const BattleActionInfo& battleActionInfo(BattleAction action);

// A key (engine::Key as int) or a controller button (engine::GamepadButton as int).
int bindingFor(BattleAction action, InputDevice device);
// What the player reads for a key or button ("J", "Space", "RB", "D-pad up").
std::string bindingName(InputDevice device, int code);
std::string bindingLabel(BattleAction action, InputDevice device);

class Bindings {
public:
    // Keys the game keeps for itself (walk, attack, back, menu, fullscreen).
    static std::span<const engine::Key> fixedKeys();
    static bool canBind(InputDevice device, int code);

    // Binds the key or button to the action and saves; the action that had it before
    // gets the action's old one (the two swap). False, changing nothing, when it cannot
    // be bound (a fixed key, no such key or button).
    static bool bind(BattleAction action, InputDevice device, int code);
    static void resetToDefaults();

    // Reads the stored bindings and installs them (Config::loadGameConfig calls it).
    static void load();
    // The pad layout of the current bindings.
    static engine::PadLayout layout();

    // One line of the controls' description per row, for the README and the man page:
    // what a player does, the keys, the controller's buttons (the defaults).
    struct Row {
        std::string what;
        std::string keys;
        std::string controller;
    };
    static std::vector<Row> defaultControls();
};
