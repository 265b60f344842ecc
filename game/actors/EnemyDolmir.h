#pragma once
// Dolmir: the final boss. Three blows (the last a wide strike from its centre), four
// lives, and a scripted scene after each of its first two falls: the first brings the
// second boss into the fight, the second changes its halo.

#include "actors/Enemy.h"

class EnemyDolmir : public Enemy {
public:
    static EnemyDolmir* nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);

    bool initWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) override;
    using Enemy::initWithTheGame;
    void update(float dt) override;
    void runAI() override;
    void playDeadEnd() override;
    void doAttack1() override;
    void doAttack2() override;
    void doAttack3();
    // Attack 1 with probability p1, else attack 2 with p2, else attack 3 (doAttack's guards).
    void doRuvelAttack(float p1, float p2);
    void checkAttackEffect1();
    void checkAttackEffect2();
    void checkAttackEffect3();
    // The halo's second look, after the second scripted scene.
    void change();

    int getDeathCount() const { return static_cast<int>(deathCount); }
};
