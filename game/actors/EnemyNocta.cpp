#include "actors/EnemyNocta.h"

#include "actors/BulletBase.h"

namespace {

// Turns three ordinary blows in ten aside.
constexpr float kBlockRate = 0.3f;

// Distance to its attack spot: limit, next decision (ms), rows by r in 0..10.
// Attack 1 is the double cut, attack 0 the throw.
const std::vector<Enemy::DecisionBand> kBands = {
    {50, 100, 500, {{7, Enemy::Choice::Attack, 1.f}, {8, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {300, 100, 500, {{2, Enemy::Choice::Attack, 0.f}, {4, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {Enemy::kOneWindow, 500, 1000,
     {{4, Enemy::Choice::Walk}, {5, Enemy::Choice::Attack, 0.f}, {10, Enemy::Choice::Idle}}},
};

// movement, box origin (× centerToSides, × centerToBottom), size, hits (s), cooldown (ms)
const Enemy::MeleeAttack kAttack1{"attack-1", {1, 0}, {75, 50}, {0.2f, 0.7f}, 1100, 2000};

// The throw leaves the hand this long (s) into "attack-2".
constexpr float kThrowTime = 0.5f;
constexpr int kThrowCooldownMinMs = 1500, kThrowCooldownMaxMs = 2000;

// picture, type, speed, knock-down, box origin, size, spins
const Enemy::BulletSpec kSpinningWeapon{"nocta_weapon.png", BULLET_TYPE_SPRITE, 700, true, {0, 0}, {80, 80}, true};

}  // namespace

EnemyNocta* EnemyNocta::nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    return buildKind<EnemyNocta>(game, param, config, kBlockRate);
}

void EnemyNocta::runAI() { decideByBands(kBands, attackSpot()); }

void EnemyNocta::doAttack1() { startMelee(kAttack1, [this] { checkAttackEffect1(); }); }

void EnemyNocta::doAttack2() {
    playMovement("attack-2");
    scheduleHits({kThrowTime}, [this] { checkAttackEffect2(); });
    coolDown(kThrowCooldownMinMs, kThrowCooldownMaxMs);
}

void EnemyNocta::checkAttackEffect1() { checkCollection(static_cast<int>(damage)); }

void EnemyNocta::checkAttackEffect2() { fireBullet(); }

void EnemyNocta::fireBullet() { throwBullet(kSpinningWeapon, enemyParam.bulletDamage, getPosition()); }
