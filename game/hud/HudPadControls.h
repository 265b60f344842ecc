#pragma once
// The battle played with a game controller or the keyboard: the left stick walks the
// hero as the on-screen stick does, A attacks, X and Y cast the fireball and the black
// flame, B takes or leaves the guardian form, the right shoulder switches swords and
// Start opens the pause menu. Each press goes through the same HUD control a tap would,
// so cool-downs, hidden buttons and the hero's lock apply alike.

#include "engine/core/Node.h"
#include "engine/platform/Gamepad.h"
#include "ui/KVFocusScope.h"

class GameLayer;
class HudLayer;

class HudPadControls : public engine::Node, public KVFocusScope {
public:
    static HudPadControls* create(HudLayer* hud, GameLayer* game);
    bool init(HudLayer* hud, GameLayer* game);
    void update(float dt) override;
    // A press belongs to the screen it was made on: whatever was pressed while a screen
    // stood over the battle (the character screen, help) is forgotten when the battle
    // runs again, and leaving the battle lets go of the stick.
    void onEnter() override;
    void onExit() override;
    // The keys and the pad are the hero's, and no focus goes on the HUD, unless a story, a
    // dialog or a prompt asks the player something (or the tutorial steers).
    bool playsWithKeysAndPad() const override;
    bool isFocusModal() const override { return false; }

private:
    // False while a story, a dialog or the hit-stop pauses the battle, and in the tutorial.
    bool playsBattle() const;
    bool pressed(engine::GamepadButton b, const engine::GamepadState& now) const;
    void releaseStick();

    HudLayer* _hud = nullptr;   // parent
    GameLayer* _game = nullptr;  // not owned: outlives the HUD's controls
    engine::GamepadState _last;
    bool _walking = false;
};
