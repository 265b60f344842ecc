#pragma once
// What to call a control on the device the player is using: "J" or "A" for the attack,
// "Esc" or "B" for Back. Touch players are shown nothing (their controls are on screen).
//
// The names come from one binding table. The built-in one lists the keys and buttons the
// game reads out of the box; a table of the player's own bindings replaces it with
// setControlNames, and every prompt follows at once.

#include <functional>
#include <string>

#include "engine/platform/InputDevice.h"

enum class PromptAction { Confirm, Back, Walk, Attack, Fireball, BlackFlame, Guardian, SwitchSword, Pause };

// The name of the key or button for `action` on `device`; empty for touch.
std::string promptFor(PromptAction action, engine::InputDevice device);

// Replaces the built-in names (null: back to them). `names` is asked for keyboard and
// controller only.
void setControlNames(std::function<std::string(PromptAction, engine::InputDevice)> names);
