#pragma once
// Names the controls of the UI kit's prompts (ui/ControlPrompt.h) after the player's own
// bindings (app/Bindings.h), so a rebound key shows wherever the game names it.

void nameControlsAfterBindings();
