#pragma once
// Serkath: the snake boss, with a long lash and a wave that sweeps the whole screen.

#include "actors/Enemy.h"

class EnemySerkath : public Enemy {
public:
    static EnemySerkath* nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config);

    void runAI() override;
    void doAttack1() override;
    void doAttack2() override;
    void checkAttackEffect1();
    void checkAttackEffect2();
    // The wave: it rises just off the visible screen on the boss's side and sweeps
    // towards the hero.
    void fireBullet();
    engine::Vec2 waveStart() const;
};
