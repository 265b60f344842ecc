#pragma once
// Fenwa: a foot soldier with two sword blows; stands its ground when close.

#include "actors/Enemy.h"

class EnemyFenwa : public Enemy {
public:
    static EnemyFenwa* nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);

    void runAI() override;
    void doAttack1() override;
    void doAttack2() override;
    void checkAttackEffect1();
    void checkAttackEffect2();
};
