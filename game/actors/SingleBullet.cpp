#include "actors/SingleBullet.h"

#include <cmath>

#include "actors/Battlefield.h"

namespace {

// A spinning picture turns this far each frame (counter-clockwise).
constexpr float kSpinPerFrame = 20.f;

}  // namespace

SingleBullet* SingleBullet::nodeWithTheGame(Battlefield* game, Rolebase* ownerRole, Rolebase* targetRole,
                                            const _bulletParam& bulletParam) {
    auto* bullet = new SingleBullet();
    if (!bullet->initWithTheGame(game, ownerRole, targetRole, bulletParam)) {
        delete bullet;
        return nullptr;
    }
    bullet->autorelease();
    return bullet;
}

void SingleBullet::update(float dt) {
    // Under a story, the pause menu or a hit-stop nothing on the field moves or hurts:
    // the projectile holds still until a hit may land again.
    if (theGame != nullptr && !theGame->mayHitLand()) return;
    if (target && target->getCurHP() <= 0.f) {
        getRemoved();
        return;
    }
    step = param.speed * dt;
    if (rotate && picture != nullptr) picture->setRotation(picture->getRotation() - kSpinPerFrame);
    flyToEnemy();
}

void SingleBullet::flyToEnemy() {
    const double direction = getFaceLeft() ? -1.0 : 1.0;
    currentPosition.x = static_cast<float>(static_cast<double>(currentPosition.x) + step * direction);
    checkCollision();
    if (theGame != nullptr && theGame->isLostSightofMap(attackBox)) {
        // Return at once after getRemoved(), as leaving the parent may drop the last reference to
        // this bullet.
        getRemoved();
        return;
    }
    setPosition(currentPosition);
}

void SingleBullet::checkCollision() {
    if (!target || hasCollide || target->getActionState() == ActionStateKnockedOut) return;
    // A y difference of 59 can still hit; 60 cannot.
    if (std::fabs(getPosition().y - target->getPosition().y) >= kLaneHalfHeight) return;
    if (!attackBox.actual.intersectsRect(target->getHitbox().actual)) return;
    target->hurtWithDamage(HurtTypeNormal, param.damage, false, param.bulletKnockDown,
                           faceLeft ? AttackerFacesLeft : AttackerFacesRight);
    hasCollide = true;
}
