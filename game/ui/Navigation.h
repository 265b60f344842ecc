#pragma once
// The screens the UI kit and the battle HUD push over the running scene: help,
// settings and the character screen. Each pushed screen pops back to where it was
// opened. Leaving a battle for the stage select or the main menu goes through the
// battle's own exits (battle/BattleExits.h).
//
// A screen that is not part of the build yet is not opened: the call does nothing.

class GameLayer;

void pushHelpScreen();
void pushSettingsScreen();
// The character screen; `game` is the battlefield it was opened from, or null.
void pushRoleScreen(GameLayer* game);
