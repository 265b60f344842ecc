#include "actors/EnemyFalwood.h"

#include "actors/BulletBase.h"

namespace {

// Turns one ordinary blow in ten aside.
constexpr float kBlockRate = 0.1f;

// Distance to the hero himself: limit, next decision (ms), rows by r in 0..10.
const std::vector<Enemy::DecisionBand> kBands = {
    {300, 500, 1000, {{2, Enemy::Choice::Attack, 0.8f}, {4, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {Enemy::kOneWindow, 500, 1000, {{3, Enemy::Choice::Walk}, {5, Enemy::Choice::Attack, 0.8f}, {10, Enemy::Choice::Idle}}},
};

// Both throws: one kunai at once; the second throw adds another this much later (s).
constexpr float kSecondKunaiDelay = 0.5f;
constexpr int kCooldownMinMs = 1500, kCooldownMaxMs = 2000;

// picture, type, speed, knock-down, box origin, size, spins
const Enemy::BulletSpec kKunai{"falwoodshangren_kuwu.png", BULLET_TYPE_SPRITE, 800, false, {0, 0}, {49, 11}, false};

}  // namespace

EnemyFalwood* EnemyFalwood::nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    return buildKind<EnemyFalwood>(game, param, config, kBlockRate);
}

void EnemyFalwood::runAI() {
    if (Rolebase* hero = currentHero()) decideByBands(kBands, hero->getPosition());
}

void EnemyFalwood::doAttack1() {
    playMovement("attack-1");
    checkAttackEffect1();
    coolDown(kCooldownMinMs, kCooldownMaxMs);
}

void EnemyFalwood::doAttack2() {
    playMovement("attack-2");
    checkAttackEffect2();
    scheduleHits({kSecondKunaiDelay}, [this] { checkAttackEffect2(); });
    coolDown(kCooldownMinMs, kCooldownMaxMs);
}

void EnemyFalwood::checkAttackEffect1() { fireBullet(); }

void EnemyFalwood::checkAttackEffect2() { fireBullet(); }

void EnemyFalwood::fireBullet() { throwBullet(kKunai, damage, getPosition()); }
