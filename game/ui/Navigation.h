#pragma once
// The screens the UI kit and the battle HUD push over the running scene: help,
// settings and the character screen. Each pushed screen pops back to where it was
// opened. Leaving a battle for the stage select or the main menu goes through the
// battle's own exits (battle/BattleExits.h).
//
// A screen that is not part of the build yet is not opened: the call does nothing.

class GameLayer;
namespace engine {
class Node;
}

void pushHelpScreen();
void pushSettingsScreen();
// The character screen; `game` is the battlefield it was opened from, or null.
void pushRoleScreen(GameLayer* game);

// Every pushed screen leaves through here: pops the scene holding `screen` back to where
// it was opened. A second call before the pop takes effect (two Back presses in one
// frame) does nothing, so the screen below stays.
void popScreen(engine::Node* screen);
