#pragma once
// Nocta: a blade dancer with a double cut up close and a spinning weapon thrown from afar.

#include "actors/Enemy.h"

class EnemyNocta : public Enemy {
public:
    static EnemyNocta* nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);

    void runAI() override;
    void doAttack1() override;
    void doAttack2() override;
    void checkAttackEffect1();
    void checkAttackEffect2();
    // The spinning weapon, from where it stands.
    void fireBullet();
};
