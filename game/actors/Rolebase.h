#pragma once
// The common base of every fighter on the battlefield: the hero and every enemy.
//
// It owns the action state machine, the movement intent of the current frame
// (velocity and desired position), health, lives and block rate, the body box and
// the weapon box, the facing, and the fixed order in which a hit is taken. It draws
// nothing: subclasses attach an armature and implement the play hooks.

#include <functional>

#include "engine/audio/AudioMix.h"
#include "engine/core/Node.h"

class Battlefield;

enum _ActionState : int {
    ActionStateNone = 0,
    ActionStateIdle = 1,
    ActionStateAttack = 2,
    ActionStateWalk = 3,
    ActionStateHurt = 4,
    ActionStateKnockedOut = 5,
};

// How a hit lands, and so which reaction it plays; hurtWithDamage and playHurt take it as int.
enum _HurtType : int {
    HurtTypeNormal = 0,     // beaten, or a fall when it knocks down
    HurtTypeLaunched = 1,   // the hero's critical blow throws the enemy up
    HurtTypeBurning = 2,    // the fireball
    HurtTypeFromAbove = 3,  // the black flame
};

// The attacker's facing a hit passes on: the one hit turns to face it, unless no turning.
enum _AttackerFacing : int {
    AttackerFacesRight = 0,
    AttackerFacesLeft = 1,
    AttackerNoTurning = 2,
};

// Fighters this far apart in y or more stand in different lanes: no blow or projectile
// lands across it. An enemy starts an attack up to exactly this far.
inline constexpr float kLaneHalfHeight = 60.f;

// `actual` is in battlefield coordinates and is what overlap tests use; `relative` is
// the same rectangle relative to the actor's position, set when the box is defined.
struct _BoundingBox {
    engine::Rect actual;
    engine::Rect relative;
};

class Rolebase : public engine::Node {
public:
    Rolebase();

    virtual bool initWithTheGame(Battlefield* game);
    virtual void idle();
    virtual void attack();
    // Applies one hit; true when this hit knocked the actor out.
    virtual bool hurtWithDamage(int hurtType, float damage, bool isCrit, bool knockDown, int attackerFacing);
    virtual void knockout();
    virtual void revive();
    virtual void walkWithDirection(engine::Vec2 direction);
    virtual void eatEnergy() {}
    virtual void runAI() {}
    virtual void setFaceLeft(bool left);
    virtual bool getFaceLeft() const { return faceLeft; }
    virtual void playIdle() {}
    virtual void playWalk() {}
    virtual void playAttack() {}
    virtual void playHurt(int hurtType, float damage, bool isCrit, bool knockDown) {}
    virtual void playDead() {}
    virtual void playBlock() {}
    virtual void getRemoved();

    // Where this actor's sounds sit in the stereo field: towards the side of the
    // screen it stands on.
    engine::mix::StereoGains stereoPlace() const;

    // Per-frame movement intent: only a walking actor moves.
    void update(float dt) override;
    // Also re-derives the boxes and makes the position the desired one, so a position
    // set from outside (spawn, knock-back) is not undone by the next clamp.
    void setPosition(const engine::Vec2& p) override;
    using engine::Node::setPosition;
    engine::Vec2 getPosition() const override { return engine::Node::getPosition(); }

    // Lunge forward / get knocked back by d points (move-by actions, so they stack).
    void walkAhead(float d);
    void walkBack(float d);

    _BoundingBox createBoundingBoxWithOrigin(engine::Vec2 origin, engine::Size size) const;
    void transformBoxes();
    void updateBoundingBox(const _BoundingBox& hit, const _BoundingBox& attack);
    void updateAttackBoundingBox(const _BoundingBox& attack);

    bool getUnHurtable() const { return unHurtable; }
    void setUnHurtable(bool v) { unHurtable = v; }

    virtual _ActionState getActionState() const { return actionState; }
    virtual void setActionState(_ActionState s) { actionState = s; }
    virtual float getWalkSpeed() const { return walkSpeed; }
    virtual void setWalkSpeed(float v) { walkSpeed = v; }
    virtual float getDamage() const { return damage; }
    virtual void setDamage(float v) { damage = v; }
    virtual int getLives() const { return lives; }
    virtual void setLives(int v) { lives = v; }
    virtual float getCurHP() const { return curHP; }
    virtual void setCurHP(float v) { curHP = v; }
    virtual float getInitHP() const { return initHP; }
    virtual void setInitHP(float v) { initHP = v; }
    virtual float getBlockRate() const { return blockRate; }
    virtual void setBlockRate(float v) { blockRate = v; }
    virtual engine::Vec2 getVelocity() const { return velocity; }
    virtual void setVelocity(engine::Vec2 v) { velocity = v; }
    virtual engine::Vec2 getDesiredPosition() const { return desiredPosition; }
    virtual void setDesiredPosition(engine::Vec2 v) { desiredPosition = v; }
    virtual float getCenterToSides() const { return centerToSides; }
    virtual void setCenterToSides(float v) { centerToSides = v; }
    virtual float getCenterToBottom() const { return centerToBottom; }
    virtual void setCenterToBottom(float v) { centerToBottom = v; }
    virtual _BoundingBox getHitbox() const { return hitbox; }
    virtual void setHitbox(_BoundingBox b) { hitbox = b; }
    virtual _BoundingBox getAttackBox() const { return attackBox; }
    virtual void setAttackBox(_BoundingBox b) { attackBox = b; }
    virtual Battlefield* getTheGame() const { return theGame; }
    virtual void setTheGame(Battlefield* g) { theGame = g; }

protected:
    // Lands one of this actor's hits through the battle's hit gate (HitGate.h): at once,
    // or when the battle's pause ends. With no battle (a lone actor) it lands at once.
    void landHit(std::function<void()> hit);

    _ActionState actionState = ActionStateNone;
    float walkSpeed = 0.f;
    float damage = 0.f;
    int lives = 1;
    float curHP = 0.f;
    float initHP = 0.f;
    float blockRate = 0.f;
    engine::Vec2 velocity;
    engine::Vec2 desiredPosition;
    float centerToSides = 0.f;
    float centerToBottom = 0.f;
    _BoundingBox hitbox{};
    _BoundingBox attackBox{};
    Battlefield* theGame = nullptr;  // not owned: the battlefield outlives its actors
    bool faceLeft = false;
    bool unHurtable = false;
};
