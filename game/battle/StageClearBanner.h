#pragma once
// What the player sees when a level is won: a short "stage clear" banner across the
// middle of the screen with the level's knock-out count, and a pointer bobbing over the
// exit door until the hero leaves. Neither pauses the battle nor takes a touch.

#include "engine/core/Node.h"

class StageClearBanner : public engine::Node {
public:
    // The banner for a level won with `knockouts` knock-outs of the hero.
    static StageClearBanner* create(int knockouts);
    bool init(int knockouts);

    // How long the banner stays before it has faded out and removed itself, in seconds.
    static constexpr float kShownSeconds = 2.8f;

    // A pointer over a door standing at `doorAt` on `field`, drawn in front at `z`.
    static void pointAtDoor(engine::Node* field, engine::Vec2 doorAt, int z);
};
