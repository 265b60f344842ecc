/*
 * Moves a fighter between its action states and applies hits to it. Most transitions stop the
 * running actions, call a play hook and then set the state. A walk direction becomes a velocity,
 * update turns that into a desired position, and setPosition commits a position. Both boxes are
 * placed by transformBoxes from the position and facing of that moment.
 */
#include "actors/Rolebase.h"

#include "actors/Battlefield.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"

namespace {
// A knock-back this long or longer is a heavy throw and slides for a full second.
constexpr float kLongKnockBack = 160.f;
constexpr float kLongKnockBackSeconds = 1.0f;
constexpr float kShortMoveSeconds = 0.2f;
}  // namespace

Rolebase::Rolebase() = default;

bool Rolebase::initWithTheGame(Battlefield* game) {
    theGame = game;
    return true;
}

void Rolebase::landHit(std::function<void()> hit) {
    if (theGame == nullptr) {
        hit();
        return;
    }
    // The hit may run after this call has returned, so it must not capture the caller's locals by
    // reference.
    theGame->landHit(this, std::move(hit));
}

void Rolebase::update(float dt) {
    if (actionState == ActionStateWalk) {
        desiredPosition = getPosition() + velocity * dt;
    }
}

void Rolebase::setPosition(const engine::Vec2& p) {
    // The node must move first, because transformBoxes reads the position back.
    engine::Node::setPosition(p);
    transformBoxes();
    desiredPosition = p;
}

void Rolebase::walkWithDirection(engine::Vec2 direction) {
    if (actionState == ActionStateIdle) {
        stopAllActions();
        playWalk();
        actionState = ActionStateWalk;
    }
    // Not an else: a fighter that has just left idle gets its velocity in the same call.
    if (actionState == ActionStateWalk) {
        velocity = engine::Vec2(direction.x * walkSpeed, direction.y * walkSpeed);
        setFaceLeft(velocity.x < 0);
    }
}

void Rolebase::idle() {
    stopAllActions();
    playIdle();
    actionState = ActionStateIdle;
    velocity = engine::Vec2(0, 0);
}

void Rolebase::attack() {
    if (actionState != ActionStateIdle && actionState != ActionStateWalk) return;
    stopAllActions();
    playAttack();
    actionState = ActionStateAttack;
}

bool Rolebase::hurtWithDamage(int hurtType, float dmg, bool isCrit, bool knockDown, int attackerFacing) {
    if (unHurtable || actionState == ActionStateKnockedOut) return false;
    // A knock-down skips the roll, so it cannot be blocked.
    if (!knockDown && engine::Random::nextFloat() < blockRate) {
        stopAllActions();
        playBlock();
        return false;
    }
    stopAllActions();
    curHP -= dmg;
    eatEnergy();
    if (curHP <= 0) {
        // The killing blow still shows its hit reaction before the fall.
        playHurt(hurtType, dmg, isCrit, knockDown);
        knockout();
        return true;
    }
    // Equal facings mean a blow from behind. Turning before playHurt lets a walkBack started there
    // push away from the attacker.
    if (attackerFacing == AttackerFacesRight && !getFaceLeft()) {
        setFaceLeft(true);
    } else if (attackerFacing == AttackerFacesLeft && getFaceLeft()) {
        setFaceLeft(false);
    }
    playHurt(hurtType, dmg, isCrit, knockDown);
    actionState = ActionStateHurt;
    return false;
}

void Rolebase::knockout() {
    curHP = 0;
    // Costs one life however far the damage overshot; health of 10 hit for 25 ends at 0, not -15.
    lives -= 1;
    stopAllActions();
    // Set before playDead, so the hook already sees the knocked-out state.
    actionState = ActionStateKnockedOut;
    playDead();
}

void Rolebase::revive() {
    // Refills health but leaves lives as they are.
    curHP = initHP;
    stopAllActions();
    idle();
}

void Rolebase::getRemoved() {
    setVisible(false);
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    // Comes last, since the parent may hold the final reference to this actor.
    removeFromParentAndCleanup(true);
}

void Rolebase::setFaceLeft(bool left) {
    // Mirroring the node flips the armature with it; the boxes follow in transformBoxes.
    setScaleX(left ? -1.f : 1.f);
    faceLeft = left;
}

void Rolebase::walkAhead(float d) {
    runAction(engine::MoveBy::create(kShortMoveSeconds, engine::Vec2(faceLeft ? -d : d, 0)));
}

void Rolebase::walkBack(float d) {
    const float seconds = d >= kLongKnockBack ? kLongKnockBackSeconds : kShortMoveSeconds;
    runAction(engine::MoveBy::create(seconds, engine::Vec2(faceLeft ? d : -d, 0)));
}

_BoundingBox Rolebase::createBoundingBoxWithOrigin(engine::Vec2 origin, engine::Size size) const {
    _BoundingBox box;
    const engine::Vec2 pos = getPosition();
    box.relative = engine::Rect(origin.x, origin.y, size.width, size.height);
    // Not mirrored yet; transformBoxes corrects a left-facing weapon box once it is stored.
    box.actual = engine::Rect(pos.x + origin.x, pos.y + origin.y, size.width, size.height);
    return box;
}

void Rolebase::transformBoxes() {
    const engine::Vec2 pos = getPosition();
    hitbox.actual.origin = pos + hitbox.relative.origin;
    // Facing left mirrors the weapon box about the node, so any box (not only one that
    // starts at the body's front edge) lands where the mirrored picture swings.
    float x = attackBox.relative.origin.x;
    // With origin x 30 and width 130 this gives -160, so the box spans -160 to -30.
    if (getFaceLeft()) x = -x - attackBox.relative.size.width;
    attackBox.actual.origin = engine::Vec2(pos.x + x, pos.y + attackBox.relative.origin.y);
}

void Rolebase::updateBoundingBox(const _BoundingBox& hit, const _BoundingBox& attackBoxIn) {
    setHitbox(hit);
    setAttackBox(attackBoxIn);
    transformBoxes();
}

void Rolebase::updateAttackBoundingBox(const _BoundingBox& attackBoxIn) {
    setAttackBox(attackBoxIn);
    transformBoxes();
}

engine::mix::StereoGains Rolebase::stereoPlace() const {
    // World x, unlike getPosition, includes the parents' transforms.
    const float screenX = convertToWorldSpace({0, 0}).x;
    return engine::mix::panForScreenX(screenX, engine::Director::getInstance()->getWinSize().width);
}
