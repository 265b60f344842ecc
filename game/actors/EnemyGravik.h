#pragma once
// Gravik: a heavy with a short jab and a long low sweep it throws from a distance.

#include "actors/Enemy.h"

class EnemyGravik : public Enemy {
public:
    static EnemyGravik* nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);

    void runAI() override;
    void doAttack1() override;
    void doAttack2() override;
    void checkAttackEffect1();
    void checkAttackEffect2();
};
