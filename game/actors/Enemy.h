#pragma once
// The base of every opponent: built from a kind record and a spawn entry, with its own
// armature, a small health bar, a hit-effect overlay, the common hit reactions, the
// default decision rule, the generic attack choice, the melee hit test against the
// hero, and the end-of-death handling (rise again while lives remain, else removal).

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "actors/Rolebase.h"
#include "data/GameData.h"
#include "engine/armature/Signal.h"

namespace engine {
class Armature;
class Bone;
}
class HealthGauge;
struct _bulletParam;
class SingleBullet;

class Enemy : public Rolebase, public engine::EventReceiver {
public:
    // ---- what the kinds' tables are made of ----

    // What a decision does for one range of the draw r in [0, 10].
    enum class Choice {
        Attack,           // doAttack(p1)
        Attack3,          // the three-way attack choice with p1, p2
        Walk,             // walk towards the decision's target point
        Idle,
        WaitThenAttack,   // hold off 800-1000 ms, then doAttack(p1) (whose cooldown wins if it starts)
        AttackThenWalk,   // doAttack(p1), then walk (which only takes when the attack did not start)
    };
    struct DecisionRow {
        int upToR;  // this row covers r up to and including upToR
        Choice choice;
        float p1 = 0.f, p2 = 0.f;
    };
    // A band holds for squared distances up to limit²; kOneWindow stands for the window width.
    struct DecisionBand {
        float limit;
        int minMs, maxMs;  // the next decision comes this much later
        std::vector<DecisionRow> rows;
    };
    static constexpr float kOneWindow = -1.f;

    // A melee blow: the box origin is given in body units (× centerToSides, × centerToBottom).
    struct MeleeAttack {
        const char* movement;
        engine::Vec2 originInBody;
        engine::Size size;
        std::vector<float> hitTimes;  // seconds after the start
        int cooldownMinMs, cooldownMaxMs;
    };
    // A thrown thing, as the kind's projectile row gives it.
    struct BulletSpec {
        const char* picture;
        int type;  // BULLET_TYPE_E
        float speed;
        bool knockDown;
        engine::Vec2 boxOrigin;
        engine::Size boxSize;
        bool spins;
    };

    static Enemy* nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);

    Enemy();

    virtual void playDeadEnd();
    virtual void doAttack(float p);
    virtual void doAttack1();
    virtual void doAttack2();
    virtual bool initWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);
    virtual void onFrameEvent(engine::Bone* bone, const std::string& name);
    virtual double getNextDecisionTime() const { return nextDecisionTime; }
    virtual void setNextDecisionTime(double t) { nextDecisionTime = t; }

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
    engine::Armature* getInjuredArmature() const { return injuredArmature; }
    HealthGauge* getHealthBar() const { return healthBar; }

    using Rolebase::initWithTheGame;

protected:
    // ---- the common work of the kinds ----

    // The kinds' factories: construct, set the kind's block rate, then initialize.
    template <class Kind>
    static Kind* buildKind(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config, float rate) {
        auto* enemy = new Kind();
        enemy->setBlockRate(rate);
        if (!enemy->initWithTheGame(game, param, config)) {
            delete enemy;
            return nullptr;
        }
        enemy->autorelease();
        return enemy;
    }


    // The battlefield's hero, or null while there is none.
    Rolebase* currentHero() const;
    // False while the enemy must not decide: before nextDecisionTime, in a hit reaction,
    // or knocked out (a boss playing its death with lives left must not be stood up).
    bool mayDecide(double now) const;
    // The point beside the hero on this enemy's side where its blow would land.
    engine::Vec2 attackSpot() const;
    // The common shape of every kind's decision: the first band whose limit covers the
    // distance to `target` picks the next decision time and the row for r.
    void decideByBands(const std::vector<DecisionBand>& bands, engine::Vec2 target,
                       const std::function<void(float, float)>& attack3 = {});
    // The guards of doAttack: true when the hero is in this lane and the enemy is free to attack.
    bool mayStartAttack() const;
    void faceHero();
    // doAttack's three-way sibling (the bosses' doRuvelAttack).
    void chooseAmongThree(float p1, float p2, const std::function<void()>& attack3);
    // Plays the movement, defines the box, schedules the hits as actions of this node (so
    // any stopAllActions cancels them) and sets the cooldown.
    void startMelee(const MeleeAttack& attack, const std::function<void()>& hit);
    void startMelee(const MeleeAttack& attack, engine::Vec2 boxOrigin, const std::function<void()>& hit);
    // Runs `fn` at each of the times, as one sequence on this node.
    void scheduleHits(const std::vector<float>& times, const std::function<void()>& fn);
    void coolDown(int minMs, int maxMs);
    // Throws one projectile at the hero from `start`.
    SingleBullet* throwBullet(const BulletSpec& spec, float bulletDamage, engine::Vec2 start);
    void playMovement(const std::string& name);
    void playSound(const char* file) const;
    void showHealthBar(bool shown);
    // The "injured" overlay of the special hit reactions.
    void showOverlay(const std::string& movement, engine::Vec2 at);
    void hideOverlay();
    // The child armature a bone shows (or shows when its display is on), or null.
    engine::Armature* boneArmature(engine::Armature* owner, const std::string& bone) const;

    double nextDecisionTime = 0.0;  // game-clock ms
    _EnemyParam enemyParam{};
    int type = 0;
    float hpFactor = 1.f, damageFactor = 1.f, expFactor = 1.f;
    engine::Color3B tintColor;
    engine::Armature* armature = nullptr;         // child, z 1
    engine::Armature* injuredArmature = nullptr;  // child, z 2, hidden
    HealthGauge* healthBar = nullptr;             // child, z 2, hidden
    float deathCount = 0.f;
};
