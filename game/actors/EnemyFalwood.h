#pragma once
// Falwood: a kunai thrower that keeps its distance and aims straight at the hero.

#include "actors/Enemy.h"

class EnemyFalwood : public Enemy {
public:
    static EnemyFalwood* nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);

    void runAI() override;
    void doAttack1() override;
    void doAttack2() override;
    void checkAttackEffect1();
    void checkAttackEffect2();
    // One kunai from where it stands.
    void fireBullet();
};
