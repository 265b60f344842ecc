// The hero's normal attack: the four-step combo with its random critical blow, the hit
// test against the enemies, the combo counter, and the damage and dodge formulas.

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/Battlefield.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "data/ParamManager.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "profile/UserDataManager.h"

namespace {

// A tap more than this after the previous one starts the combo again.
constexpr float kComboResetMs = 800.f;
// Chance of the critical fifth blow on any tap that continues the combo.
constexpr float kCritChance = 0.2f;

// The reach of each combo step, relative to the body: origin y in units of
// centerToBottom, width in points; every box starts at the body's front edge.
struct StepReach {
    float originYInBody;
    float width;
};
constexpr StepReach kStepReach[] = {{-0.5f, 130}, {0.5f, 150}, {0.f, 140}, {0.f, 230}};
constexpr float kBlowHeight = 50.f;
constexpr float kCritWidth = 230.f;

}  // namespace

void Player::attackNormal() {
    if (actionState == ActionStateAttack || actionState == ActionStateKnockedOut) return;
    stopAllActions();
    if (inAegorForm) {
        aegorAttackNormal();
    } else {
        kaelunAttackNormal();
    }
    // Back to idle only when the attack movement completes, so taps during a swing are lost.
    actionState = ActionStateAttack;
}

void Player::kaelunAttackNormal() {
    const double now = GetCurTime();
    bool critical = false;
    if (now - lastAttackTime > kComboResetMs) {
        attackStep = 1;
        playBody("attack-1");
    } else if (engine::Random::nextFloat() < kCritChance) {
        playBody("attack-5");
        walkAhead(70);
        critical = true;
    } else {
        attackStep = attackStep % 4 + 1;
        walkAhead(attackStep == 4 ? 70 : 40);
        playBody("attack-" + std::to_string(attackStep));
    }
    lastAttackTime = now;
    // Concurrent move-by actions add up: the later steps lunge twice.
    walkAhead(attackStep == 4 ? 70 : 40);
    playSound(("sounds/kaelun_attack" + std::to_string(attackStep) + ".mp3").c_str());
    landHit([this, critical] { strike(critical); });
}

void Player::strike(bool critical) {
    // A critical blow tests twice: its own box first, then the step's. Its first test
    // starts the hit-stop; the second is the same blow and lands under it.
    if (critical) {
        updateAttackBoundingBox(createBoundingBoxWithOrigin(engine::Vec2(centerToSides, 0),
                                                            engine::Size(kCritWidth, kBlowHeight)));
        checkCollection(1);
    }
    const StepReach& reach = kStepReach[attackStep - 1];
    updateAttackBoundingBox(createBoundingBoxWithOrigin(engine::Vec2(centerToSides, centerToBottom * reach.originYInBody),
                                                        engine::Size(reach.width, kBlowHeight)));
    checkCollection(0);
}

void Player::checkCollection(int type) {
    engine::Array<Enemy>* enemies = theGame ? theGame->getEnemies() : nullptr;
    if (!enemies || enemies->count() == 0) return;
    const double now = GetCurTime();
    const engine::Rect reach = attackBox.actual;
    const float heroY = getPosition().y;
    // A hit may start a death that ends in removal; walk a retained copy of the list.
    for (const engine::RefPtr<Enemy>& enemy : enemies->snapshot()) {
        if (enemy->getActionState() == ActionStateKnockedOut) continue;
        if (std::fabs(heroY - enemy->getPosition().y) >= kLaneHalfHeight) continue;
        if (!reach.intersectsRect(enemy->getHitbox().actual)) continue;
        const int facing = getFaceLeft() ? AttackerFacesLeft : AttackerFacesRight;
        switch (type) {
            case 0: enemy->hurtWithDamage(HurtTypeNormal, getDamageNormal(0), false, attackStep == 4, facing); break;
            case 1: enemy->hurtWithDamage(HurtTypeLaunched, getDamageCrit(0), true, attackStep == 4, facing); break;
            case 2: enemy->hurtWithDamage(HurtTypeBurning, getDamageNormal(2), false, true, facing); break;
            default: continue;
        }
        // Blocked hits count too: the counter is about blows that reached someone.
        combo = lastHitTime + kComboChainMs > now ? combo + 1 : 0;
        lastHitTime = now;
    }
}

float Player::getDamageNormal(int type) const {
    if (type == 2) return static_cast<float>(emberorbDamage) + static_cast<float>(levelBonus);
    if (type != 0) return 0.f;
    // In floats: a level from a tampered save must not overflow on its way to the damage.
    const auto s = static_cast<float>(currentSwordLevel());
    float sword = 20.f + 10.f * s;
    if (weaponIndex == 1) sword = 30.f + 15.f * s;
    if (weaponIndex == 2) sword = 100.f + 30.f * s;
    const float d = sword + static_cast<float>(profileExpLevel()) + 10.f;
    if (!inAegorForm) return d;
    return aegorLevel == 0 ? (d + d) * 0.5f : (d + 2 * d) * 0.25f;
}

float Player::getDamageCrit(int type) const {
    if (type != 0) return 0.f;
    const auto s = static_cast<float>(currentSwordLevel());
    float sword = 30.f + 10.f * s;
    if (weaponIndex == 1) sword = 50.f + 15.f * s;
    if (weaponIndex == 2) sword = 200.f + 30.f * s;
    return sword + 2.f * (static_cast<float>(profileExpLevel()) + 10.f);
}

int Player::getDodge() const {
    // The guardian's dodge by sword; it never blocks with it (his hits only drain him).
    constexpr int kAegorDodge[kWenponCount] = {20, 40, 40};
    const int sword = weaponIndex >= 0 && weaponIndex < kWenponCount ? weaponIndex : 0;  // as currentSwordLevel
    if (inAegorForm) return kAegorDodge[sword];
    return ParamManager::getSwordDodge(sword, currentSwordLevel());
}

void Player::refreshDodge() {
    dodge = getDodge();
    setBlockRate(static_cast<float>(dodge) / 100.f);
}
