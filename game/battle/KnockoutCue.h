#pragma once
// A knock-out the player can see. The hero still rises in the same frame (nothing about
// the rule or its timing changes); a golden ring flares at his feet a few times and the
// HUD's status line says what happened.

class Player;
class HudLayer;

void showKnockoutCue(Player* hero, HudLayer* hud);
