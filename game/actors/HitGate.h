#pragma once
// The one question every source of damage on the battlefield asks before its hit lands:
// may a hit land now? Not while the battle is paused (a story, the pause menu, the Back
// box, a critical hit's freeze): a hit that falls due then waits, and lands when the
// pause ends. Blows, skills, the black flame and projectiles all ask here, the hero's as
// well as the enemies', so no owner of the pause can be forgotten by one of them.

#include <functional>

namespace engine {
class Node;
}

class HitGate {
public:
    // True while nothing holds the battle's pause.
    virtual bool mayHitLand() const = 0;
    // Lands `hit` now when a hit may land, otherwise as soon as the pause ends; waiting
    // hits land in the order they fell due. `striker` is kept alive until then, and its
    // hit is dropped if it has left the field meanwhile. One call is one blow: a hit that
    // starts a freeze (a critical blow's hit-stop) still finishes its own tests.
    virtual void landHit(engine::Node* striker, std::function<void()> hit) = 0;

protected:
    ~HitGate() = default;
};
