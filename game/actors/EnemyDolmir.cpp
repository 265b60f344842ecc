#include "actors/EnemyDolmir.h"

#include "actors/Battlefield.h"
#include "engine/armature/Armature.h"

namespace {

// Turns four ordinary blows in ten aside.
constexpr float kBlockRate = 0.4f;

// Distance to its attack spot: limit, next decision (ms), rows by r in 0..10.
const std::vector<Enemy::DecisionBand> kBands = {
    {200, 500, 1000, {{4, Enemy::Choice::Attack3, 0.6f, 0.2f}, {6, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {400, 2000, 3000, {{4, Enemy::Choice::Attack3, 0.f, 0.3f}, {7, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
    {Enemy::kOneWindow, 500, 1000, {{6, Enemy::Choice::Walk}, {10, Enemy::Choice::Idle}}},
};

// movement, box origin (× centerToSides, × centerToBottom), size, hits (s), cooldown (ms)
const Enemy::MeleeAttack kAttack1{"attack-1", {1, 0}, {270, 50}, {0.3f}, 1100, 2000};
const Enemy::MeleeAttack kAttack2{"attack-2", {1, 0}, {413, 50}, {0.5f}, 1100, 2000};
// The strike's box is placed from the body's "centre-point" bone instead (see doAttack3).
const Enemy::MeleeAttack kSkill{"skill-1", {0, 0}, {600, 150}, {1.0f}, 1100, 2000};
constexpr float kSkillLeftOfCentre = 250.f;
constexpr float kSkillBelowOrigin = 120.f;

// The halo's two looks, by movement number.
constexpr int kHaloFirstLook = 1;
constexpr int kHaloSecondLook = 0;

// The scripted scenes after the first and second falls: story items and layer z-order.
struct BossScene {
    int startPos;
    int count;
    int zOrder;
};
constexpr BossScene kAfterFirstFall{99, 6, 6};
constexpr BossScene kAfterSecondFall{94, 5, 5};

// The battle pauses under the story until its last line is read.
void openStory(Battlefield* game, const BossScene& scene) { game->openStory(scene.startPos, scene.count, scene.zOrder); }

}  // namespace

EnemyDolmir* EnemyDolmir::nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    return buildKind<EnemyDolmir>(game, param, config, kBlockRate);
}

bool EnemyDolmir::initWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    if (!Enemy::initWithTheGame(game, param, config)) return false;
    if (engine::Armature* halo = boneArmature(armature, "halo")) halo->getAnimation()->playByIndex(kHaloFirstLook);
    return true;
}

void EnemyDolmir::change() {
    if (engine::Armature* halo = boneArmature(armature, "halo")) halo->getAnimation()->playByIndex(kHaloSecondLook);
}

void EnemyDolmir::update(float dt) { Enemy::update(dt); }

void EnemyDolmir::runAI() {
    decideByBands(kBands, attackSpot(), [this](float p1, float p2) { doRuvelAttack(p1, p2); });
}

void EnemyDolmir::playDeadEnd() {
    if (lives < 1) {
        getRemoved();
        return;
    }
    revive();
    deathCount += 1;
    if (theGame == nullptr) return;
    if (getDeathCount() == 1) {
        openStory(theGame, kAfterFirstFall);
        theGame->addEnemyRuvel();
    } else if (getDeathCount() == 2) {
        openStory(theGame, kAfterSecondFall);
        change();
    }
}

void EnemyDolmir::doRuvelAttack(float p1, float p2) { chooseAmongThree(p1, p2, [this] { doAttack3(); }); }

void EnemyDolmir::doAttack1() { startMelee(kAttack1, [this] { checkAttackEffect1(); }); }

void EnemyDolmir::doAttack2() { startMelee(kAttack2, [this] { checkAttackEffect2(); }); }

void EnemyDolmir::doAttack3() {
    const engine::Vec2 origin(getCenterPosition().x - kSkillLeftOfCentre, -kSkillBelowOrigin);
    startMelee(kSkill, origin, [this] { checkAttackEffect3(); });
}

void EnemyDolmir::checkAttackEffect1() { checkCollection(static_cast<int>(damage)); }

void EnemyDolmir::checkAttackEffect2() { checkCollection(static_cast<int>(damage)); }

void EnemyDolmir::checkAttackEffect3() { checkCollection(static_cast<int>(damage)); }
