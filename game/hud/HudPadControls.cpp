/*
 * Polls the gamepad once per update and turns its state into calls on the battlefield and the
 * HUD's buttons. Walking goes by the current state: the direction is sent again on each update
 * while the stick is out. Buttons go by change: press counts are compared with _last, so both
 * paths through update() must store the new state there.
 */
#include "hud/HudPadControls.h"

#include "battle/GameLayer.h"
#include "hud/HudLayer.h"
#include "hud/KVSkillButton.h"
#include "ui/KVButton.h"

namespace {
constexpr float kStickDeadZone = 0.3f;  // below this the stick counts as released
}

HudPadControls* HudPadControls::create(HudLayer* hud, GameLayer* game) {
    return engine::createAutoreleased<HudPadControls>(hud, game);
}

bool HudPadControls::init(HudLayer* hud, GameLayer* game) {
    _hud = hud;
    _game = game;
    _last = engine::Gamepad::state();  // a key already held when the battle opens does not fire
    scheduleUpdate();
    return true;
}

void HudPadControls::onEnter() {
    engine::Node::onEnter();
    _last = engine::Gamepad::state();
}

void HudPadControls::onExit() {
    releaseStick();
    engine::Node::onExit();
}

bool HudPadControls::pressed(engine::GamepadButton b, const engine::GamepadState& now) const {
    // Counted, not compared: a press released before this frame still counts.
    return now.pressCount(b) != _last.pressCount(b);
}

bool HudPadControls::playsBattle() const {
    const _GameLevel* level = _game->getLevelInfo();
    // Stories, dialogs and the hit-stop pause the battle; the tutorial steers by itself.
    return !_game->getPause() && !(level && level->scene == kTutorialScene);
}

// Asks who holds the pause, not whether there is one, so a hit-stop halts update() but does not
// turn this false.
bool HudPadControls::playsWithKeysAndPad() const {
    const _GameLevel* level = _game->getLevelInfo();
    if (level && level->scene == kTutorialScene) return false;
    return !_game->isPausedBy(PauseOwner::Dialog) && !_game->isPausedBy(PauseOwner::Story) &&
           !_game->isPausedBy(PauseOwner::Prompt);
}

void HudPadControls::releaseStick() {
    // Ends only a walk begun here; without this check an idle pad would end a walk made with the
    // on-screen stick on every update.
    if (!_walking) return;
    _walking = false;
    _game->RockerTouchEnded(_hud->getRocker());
}

void HudPadControls::update(float) {
    const engine::GamepadState now = engine::Gamepad::state();
    if (!playsBattle()) {
        releaseStick();
        // Presses made during a pause are dropped here; otherwise they would all fire on the first
        // update after it.
        _last = now;
        return;
    }
    engine::Vec2 stick = now.leftStick;
    // The pad overrides the stick per axis: left and up give (-1, 1), normalized below to about
    // (-0.71, 0.71). With opposites held, right and down win.
    if (now.isDown(engine::GamepadButton::DpadLeft)) stick.x = -1.f;
    if (now.isDown(engine::GamepadButton::DpadRight)) stick.x = 1.f;
    if (now.isDown(engine::GamepadButton::DpadUp)) stick.y = 1.f;
    if (now.isDown(engine::GamepadButton::DpadDown)) stick.y = -1.f;
    if (stick.length() >= kStickDeadZone) {
        _walking = true;
        _game->RockerHoldingDirection(_hud->getRocker(), stick.normalized());
    } else {
        releaseStick();
    }

    using engine::GamepadButton;
    auto tapIfShown = [](KVButton* button) {
        if (button && button->isVisible()) button->activate();
    };
    if (pressed(GamepadButton::A, now)) tapIfShown(_hud->getAttackButton());
    if (pressed(GamepadButton::B, now)) tapIfShown(_hud->getAegorButton());
    if (pressed(GamepadButton::RightShoulder, now)) tapIfShown(_hud->getWeaponButton());
    if (pressed(GamepadButton::X, now)) {
        if (KVSkillButton* b = _hud->getEmberorbButton(); b && b->isVisible()) b->activeSkillButton();
    }
    if (pressed(GamepadButton::Y, now)) {
        if (KVSkillButton* b = _hud->getSolbrandButton(); b && b->isVisible()) b->activeSkillButton();
    }
    if (pressed(GamepadButton::Start, now)) _hud->menuOnMenu(nullptr);
    _last = now;
}
