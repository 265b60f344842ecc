#pragma once
// Ruvel: the second boss, with three ever longer low sweeps chosen three ways.

#include "actors/Enemy.h"

class EnemyRuvel : public Enemy {
public:
    static EnemyRuvel* nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);

    void runAI() override;
    void doAttack1() override;
    void doAttack2() override;
    void doAttack3();
    // Attack 1 with probability p1, else attack 2 with p2, else attack 3 (doAttack's guards).
    void doRuvelAttack(float p1, float p2);
    void checkAttackEffect1();
    void checkAttackEffect2();
    void checkAttackEffect3();
};
