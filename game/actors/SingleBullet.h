#pragma once
// The one projectile the game throws: it flies straight on every frame, hurts its target
// at most once (a blocked or ignored hit is its one hit too), and removes itself when it
// has left the map or when its target's health is gone.

#include "actors/BulletBase.h"

class SingleBullet : public BulletBase {
public:
    // Null when the picture cannot be made; the thrower then sets the box and z-order.
    static SingleBullet* nodeWithTheGame(Battlefield* game, Rolebase* owner, Rolebase* target,
                                         const _bulletParam& param);

    virtual bool getHasCollide() const { return hasCollide; }
    virtual void setHasCollide(bool v) { hasCollide = v; }

    void update(float dt) override;
    void flyToEnemy() override;
    // Tests the box of the previous frame's position against the target's body.
    void checkCollision() override;

private:
    bool hasCollide = false;
};
