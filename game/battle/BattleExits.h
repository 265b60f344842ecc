#pragma once
// Where the battle sends the player when a level is left for a screen other than the
// next battle: the stage select and the main menu. One place, so every exit (the door,
// the game-completed box, the HUD's pause and Back prompts) goes the same way.

// Replaces the running scene with the stage select.
void goToStageSelect();
// Replaces the running scene with the main menu.
void goToMainMenu();
