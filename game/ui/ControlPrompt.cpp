/*
 * Looks a control's name up at the moment of asking, first in the player's own table if one is
 * set, otherwise in the built-in rows. No name is cached here, so a new table counts from the next
 * call.
 */
#include "ui/ControlPrompt.h"

#include <iterator>

namespace {

struct Names {
    PromptAction action;
    const char* keyboard;
    const char* controller;
};

// The keys and buttons of engine/platform/sdl/SdlGamepad and the Back key, as their
// caps and the controller's face read.
constexpr Names kBuiltIn[] = {
    {PromptAction::Confirm, "J", "A"},         {PromptAction::Back, "Esc", "B"},
    {PromptAction::Walk, "WASD", "L-stick"},   {PromptAction::Attack, "J", "A"},
    {PromptAction::Fireball, "K", "X"},        {PromptAction::BlackFlame, "L", "Y"},
    {PromptAction::Guardian, "U", "B"},        {PromptAction::SwitchSword, "I", "RB"},
    {PromptAction::Pause, "Enter", "Start"},
};

// An empty function means the built-in names are in force. The static is built on first use, so it
// is ready however early it is called.
std::function<std::string(PromptAction, engine::InputDevice)>& custom() {
    static std::function<std::string(PromptAction, engine::InputDevice)> names;
    return names;
}

}  // namespace

std::string promptFor(PromptAction action, engine::InputDevice device) {
    if (device == engine::InputDevice::Touch) return {};
    // A custom table replaces the built-in one whole: an empty answer from it is returned as it
    // is, with no fallback to the rows below.
    if (custom()) return custom()(action, device);
    for (const Names& n : kBuiltIn)
        if (n.action == action) return device == engine::InputDevice::Keyboard ? n.keyboard : n.controller;
    return {};
}

void setControlNames(std::function<std::string(PromptAction, engine::InputDevice)> names) {
    custom() = std::move(names);
}
