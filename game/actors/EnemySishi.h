#pragma once
// Sishi: a brawler that never blocks; close up it waits a moment before each blow.

#include "actors/Enemy.h"

class EnemySishi : public Enemy {
public:
    static EnemySishi* nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);

    void runAI() override;
    void doAttack1() override;
    void doAttack2() override;
    void checkAttackEffect1();
    void checkAttackEffect2();
};
