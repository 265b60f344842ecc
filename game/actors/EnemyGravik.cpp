#include "actors/EnemyGravik.h"

namespace {

// Turns three ordinary blows in ten aside.
constexpr float kBlockRate = 0.3f;

// Distance to its attack spot: limit, next decision (ms), rows by r in 0..10.
// In the middle band it tries the sweep and, when that cannot start, closes in instead.
const std::vector<Enemy::DecisionBand> kBands = {
    {70, 100, 500, {{5, Enemy::Choice::Attack, 0.7f}, {7, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {250, 100, 500, {{5, Enemy::Choice::AttackThenWalk, 0.f}, {7, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {Enemy::kOneWindow, 500, 1000, {{3, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
};

// movement, box origin (× centerToSides, × centerToBottom), size, hits (s), cooldown (ms)
const Enemy::MeleeAttack kAttack1{"attack-1", {1, 0}, {75, 50}, {0.3f}, 1100, 2000};
const Enemy::MeleeAttack kAttack2{"attack-2", {1, -0.5f}, {250, 50}, {0.3f}, 1100, 2000};

}  // namespace

EnemyGravik* EnemyGravik::nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    return buildKind<EnemyGravik>(game, param, config, kBlockRate);
}

void EnemyGravik::runAI() { decideByBands(kBands, attackSpot()); }

void EnemyGravik::doAttack1() { startMelee(kAttack1, [this] { checkAttackEffect1(); }); }

void EnemyGravik::doAttack2() { startMelee(kAttack2, [this] { checkAttackEffect2(); }); }

void EnemyGravik::checkAttackEffect1() { checkCollection(static_cast<int>(damage)); }

void EnemyGravik::checkAttackEffect2() { checkCollection(static_cast<int>(enemyParam.bulletDamage)); }
