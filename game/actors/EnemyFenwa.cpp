#include "actors/EnemyFenwa.h"

namespace {

// Turns three ordinary blows in ten aside.
constexpr float kBlockRate = 0.3f;

// Distance to its attack spot: limit, next decision (ms), rows by r in 0..10.
const std::vector<Enemy::DecisionBand> kBands = {
    {50, 100, 500, {{2, Enemy::Choice::Attack, 0.7f}, {10, Enemy::Choice::Idle}}},
    {100, 100, 500, {{4, Enemy::Choice::Attack, 0.f}, {10, Enemy::Choice::Idle}}},
    {Enemy::kOneWindow, 500, 1000, {{3, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
};

// movement, box origin (× centerToSides, × centerToBottom), size, hits (s), cooldown (ms)
const Enemy::MeleeAttack kAttack1{"attack-1", {1, 0}, {150, 50}, {0.3f}, 1100, 2000};
const Enemy::MeleeAttack kAttack2{"attack-2", {1, 0}, {150, 50}, {0.3f}, 1100, 2000};

}  // namespace

EnemyFenwa* EnemyFenwa::nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    return buildKind<EnemyFenwa>(game, param, config, kBlockRate);
}

void EnemyFenwa::runAI() { decideByBands(kBands, attackSpot()); }

void EnemyFenwa::doAttack1() { startMelee(kAttack1, [this] { checkAttackEffect1(); }); }

void EnemyFenwa::doAttack2() { startMelee(kAttack2, [this] { checkAttackEffect2(); }); }

void EnemyFenwa::checkAttackEffect1() { checkCollection(static_cast<int>(damage)); }

void EnemyFenwa::checkAttackEffect2() { checkCollection(static_cast<int>(enemyParam.bulletDamage)); }
