/*
 * Runs a melee enemy that picks its blow by its distance from an attack spot. A decision taken in
 * runAI comes back through doRuvelAttack, which picks one of three attacks. Each attack hands
 * startMelee its own table entry and a callback that tests the hit. The entries share hit time and
 * cooldown and differ in movement and box width.
 */
#include "actors/EnemyRuvel.h"

namespace {

// Turns four ordinary blows in ten aside.
constexpr float kBlockRate = 0.4f;

// Distance to its attack spot: limit, next decision (ms), rows by r in 0..10.
const std::vector<Enemy::DecisionBand> kBands = {
    {200, 500, 1000, {{4, Enemy::Choice::Attack3, 0.8f, 0.2f}, {6, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {400, 1000, 3000, {{4, Enemy::Choice::Attack3, 0.f, 0.4f}, {7, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {Enemy::kOneWindow, 500, 1000, {{7, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
};

// movement, box origin (× centerToSides, × centerToBottom), size, hits (s), cooldown (ms)
const Enemy::MeleeAttack kAttack1{"attack-1", {1, -0.5f}, {200, 50}, {0.3f}, 1100, 2000};
const Enemy::MeleeAttack kAttack2{"attack-2", {1, -0.5f}, {250, 50}, {0.3f}, 1100, 2000};
const Enemy::MeleeAttack kAttack3{"attack-3", {1, -0.5f}, {330, 50}, {0.3f}, 1100, 2000};

}  // namespace

EnemyRuvel* EnemyRuvel::nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    return buildKind<EnemyRuvel>(game, param, config, kBlockRate);
}

void EnemyRuvel::runAI() {
    // The band up to 400 passes p1 = 0 and p2 = 0.4, so attack 1 is out, attack 2 comes four times
    // in ten and attack 3 six.
    decideByBands(kBands, attackSpot(), [this](float p1, float p2) { doRuvelAttack(p1, p2); });
}

void EnemyRuvel::doRuvelAttack(float p1, float p2) { chooseAmongThree(p1, p2, [this] { doAttack3(); }); }

void EnemyRuvel::doAttack1() { startMelee(kAttack1, [this] { checkAttackEffect1(); }); }

void EnemyRuvel::doAttack2() { startMelee(kAttack2, [this] { checkAttackEffect2(); }); }

void EnemyRuvel::doAttack3() { startMelee(kAttack3, [this] { checkAttackEffect3(); }); }

// The cast drops any fraction: 12.9 lands as 12.
void EnemyRuvel::checkAttackEffect1() { checkCollection(static_cast<int>(damage)); }

void EnemyRuvel::checkAttackEffect2() { checkCollection(static_cast<int>(damage)); }

void EnemyRuvel::checkAttackEffect3() { checkCollection(static_cast<int>(damage)); }
