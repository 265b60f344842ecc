#include "app/ControlNames.h"

#include <string>

#include "app/Bindings.h"
#include "ui/ControlPrompt.h"

namespace {

// The bound battle action each prompt names; the menus' keys play the same pad buttons
// (A taps, B goes back), so they are named after the actions bound to those.
struct Bound {
    PromptAction prompt;
    BattleAction action;
};
constexpr Bound kBound[] = {
    {PromptAction::Attack, BattleAction::Attack},       {PromptAction::Fireball, BattleAction::Fireball},
    {PromptAction::BlackFlame, BattleAction::BlackFlame}, {PromptAction::Guardian, BattleAction::Guardian},
    {PromptAction::SwitchSword, BattleAction::SwitchSword}, {PromptAction::Pause, BattleAction::Pause},
    {PromptAction::Confirm, BattleAction::Attack},
};

std::string walkKeys() {
    std::string keys;
    for (BattleAction a : {BattleAction::WalkUp, BattleAction::WalkLeft, BattleAction::WalkDown, BattleAction::WalkRight})
        keys += bindingLabel(a, InputDevice::Keyboard);
    return keys;
}

std::string named(PromptAction prompt, engine::InputDevice device) {
    const InputDevice bound = device == engine::InputDevice::Controller ? InputDevice::Controller : InputDevice::Keyboard;
    for (const Bound& b : kBound)
        if (b.prompt == prompt) return bindingLabel(b.action, bound);
    if (prompt == PromptAction::Walk) return bound == InputDevice::Keyboard ? walkKeys() : "L-stick";
    if (prompt == PromptAction::Back)
        return bound == InputDevice::Keyboard ? "Esc" : bindingLabel(BattleAction::Guardian, InputDevice::Controller);
    return {};
}

}  // namespace

void nameControlsAfterBindings() { setControlNames(named); }
