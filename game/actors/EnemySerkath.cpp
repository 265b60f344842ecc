#include "actors/EnemySerkath.h"

#include "actors/Battlefield.h"
#include "actors/BulletBase.h"
#include "engine/core/Director.h"

namespace {

// Turns seven ordinary blows in ten aside.
constexpr float kBlockRate = 0.7f;

// Distance to its attack spot: limit, next decision (ms), rows by r in 0..10.
// Attack 0 is the wave.
const std::vector<Enemy::DecisionBand> kBands = {
    {400, 100, 500, {{4, Enemy::Choice::Attack, 0.8f}, {6, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {Enemy::kOneWindow, 500, 1000,
     {{3, Enemy::Choice::Walk}, {4, Enemy::Choice::Attack, 0.f}, {10, Enemy::Choice::Idle}}},
};

// movement, box origin (× centerToSides, × centerToBottom), size, hits (s), cooldown (ms)
const Enemy::MeleeAttack kAttack1{"attack-1", {1, 0}, {350, 50}, {0.5f}, 1100, 2000};

// The wave rises this long (s) into "attack-2".
constexpr float kWaveTime = 0.76f;
constexpr int kWaveCooldownMinMs = 2000, kWaveCooldownMaxMs = 3000;

// picture, type, speed, knock-down, box origin, size, spins
const Enemy::BulletSpec kWave{"serkath-attack2-wanshe", BULLET_TYPE_ARMATURE, 700, true, {-500, -70}, {1000, 140}, false};

}  // namespace

EnemySerkath* EnemySerkath::nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    return buildKind<EnemySerkath>(game, param, config, kBlockRate);
}

void EnemySerkath::runAI() { decideByBands(kBands, attackSpot()); }

void EnemySerkath::doAttack1() { startMelee(kAttack1, [this] { checkAttackEffect1(); }); }

void EnemySerkath::doAttack2() {
    playMovement("attack-2");
    scheduleHits({kWaveTime}, [this] { checkAttackEffect2(); });
    coolDown(kWaveCooldownMinMs, kWaveCooldownMaxMs);
}

void EnemySerkath::checkAttackEffect1() { checkCollection(static_cast<int>(damage)); }

void EnemySerkath::checkAttackEffect2() { fireBullet(); }

void EnemySerkath::fireBullet() { throwBullet(kWave, enemyParam.bulletDamage, waveStart()); }

engine::Vec2 EnemySerkath::waveStart() const {
    // The visible screen in battlefield coordinates, wherever the camera has moved it.
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    const float screenLeft = theGame->screenToField(engine::Vec2(0, 0)).x;
    const float screenRight = theGame->screenToField(engine::Vec2(winWidth, 0)).x;
    // The boss turned to the hero when the attack began, and the wave flies the way it
    // faces: facing left, the boss is on the right. Its whole box starts just beyond that edge.
    const bool bossOnTheRight = getFaceLeft();
    const float x = bossOnTheRight ? screenRight - kWave.boxOrigin.x
                                   : screenLeft - (kWave.boxOrigin.x + kWave.boxSize.width);
    return engine::Vec2(x, getPosition().y);
}
