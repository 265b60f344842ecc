#include "actors/EnemySishi.h"

namespace {

// Never blocks.
constexpr float kBlockRate = 0.f;

// Distance to its attack spot: limit, next decision (ms), rows by r in 0..10.
// Close up it holds off 800-1000 ms before the blow; a blow that starts sets its own cooldown.
const std::vector<Enemy::DecisionBand> kBands = {
    {50, 100, 500, {{8, Enemy::Choice::WaitThenAttack, 0.5f}, {10, Enemy::Choice::Idle}}},
    {Enemy::kOneWindow, 500, 1000, {{6, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
};

// movement, box origin (× centerToSides, × centerToBottom), size, hits (s), cooldown (ms)
const Enemy::MeleeAttack kAttack1{"attack-1", {1, 0}, {100, 50}, {0.5f}, 1100, 2000};
const Enemy::MeleeAttack kAttack2{"attack-2", {1, 0}, {100, 50}, {0.5f, 1.3f}, 2000, 3000};

}  // namespace

EnemySishi* EnemySishi::nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    return buildKind<EnemySishi>(game, param, config, kBlockRate);
}

void EnemySishi::runAI() { decideByBands(kBands, attackSpot()); }

void EnemySishi::doAttack1() { startMelee(kAttack1, [this] { checkAttackEffect1(); }); }

void EnemySishi::doAttack2() { startMelee(kAttack2, [this] { checkAttackEffect2(); }); }

void EnemySishi::checkAttackEffect1() { checkCollection(static_cast<int>(damage)); }

void EnemySishi::checkAttackEffect2() { checkCollection(static_cast<int>(enemyParam.bulletDamage)); }
