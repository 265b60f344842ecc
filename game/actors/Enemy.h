#pragma once
// The base of every opponent: built from a kind record and a spawn entry, with its own
// armature, a small health bar, a hit-effect overlay, the common hit reactions, the
// default decision rule, the generic attack choice, the melee hit test against the
// hero, and the end-of-death handling (rise again while lives remain, else removal).

#include <string>

#include "actors/Rolebase.h"
#include "data/GameData.h"

namespace engine {
class Armature;
class Bone;
}
class KVHealthBar;

class Enemy : public Rolebase {
public:
    static Enemy* nodeWithTheGame(GameLayer* game, const _EnemyParam& param, const _EnemyConfig& config);

    Enemy();

    virtual void playDeadEnd();
    virtual void doAttack(float p);
    virtual void doAttack1();
    virtual void doAttack2();
    virtual bool initWithTheGame(GameLayer* game, const _EnemyParam& param, const _EnemyConfig& config);
    virtual void onFrameEvent(engine::Bone* bone, const std::string& name);
    virtual float getNextDecisionTime() const { return nextDecisionTime; }
    virtual void setNextDecisionTime(float t) { nextDecisionTime = t; }

    void update(float dt) override;
    void runAI() override;
    void playIdle() override;
    void playWalk() override;
    void playAttack() override;
    void playHurt(int hurtType, float damage, bool isCrit, bool knockDown) override;
    void playDead() override;
    void playBlock() override;
    void getRemoved() override;

    void checkCollection(int damage);
    engine::Rect getBoneBoundingBox(const std::string& name) const;
    engine::Vec2 getCenterPosition() const;
    static engine::Vec2 getNodeOffset(const engine::Node* node, engine::Vec2 p);
    void OnAnimationEvent(engine::Armature* armature, int eventType, const std::string& movementName);

    const _EnemyParam& getEnemyParam() const { return enemyParam; }
    engine::Color3B getTintColor() const { return tintColor; }
    float getExpValue() const { return enemyParam.exp; }
    engine::Armature* getArmature() const { return armature; }

    using Rolebase::initWithTheGame;

protected:
    float nextDecisionTime = 0.f;
    _EnemyParam enemyParam{};
    int type = 0;
    float hpFactor = 1.f, damageFactor = 1.f, expFactor = 1.f;
    engine::Color3B tintColor;
    engine::Armature* armature = nullptr;         // child, z 1
    engine::Armature* injuredArmature = nullptr;  // child, z 2, hidden
    KVHealthBar* healthBar = nullptr;             // child, z 2, hidden
    float deathCount = 0.f;
};
