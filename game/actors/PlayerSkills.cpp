// The hero's two magic skills, the guardian form and the swords.

#include <cstdio>
#include <string>
#include <vector>

#include "actors/Battlefield.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/AnalyticsBridge.h"
#include "data/ParamManager.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Saturating.h"
#include "profile/UserDataManager.h"

namespace {

constexpr float kFireballCost = 50.f;
constexpr float kSolbrandCost = 100.f;
constexpr float kAegorCost = 100.f;
// The fireball burns a long strip in front of the hero, half a second into the cast.
constexpr float kFireballReach = 600.f;
constexpr float kFireballDelay = 0.5f;
constexpr float kStripHeight = 50.f;

[[maybe_unused]] constexpr int kSkillFireball = 1;  // the skill ids, for the reader
constexpr int kSkillSolbrand = 2;

// The guardian's swing per form level: its reach, and when its hits land (a lead-in,
// then `count` hits `gap` seconds apart).
struct AegorSwing {
    float width;
    float lead, gap;
    int count;
};
constexpr AegorSwing kAegorSwing[] = {{400, 0.f, 0.2f, 2}, {530, 0.25f, 0.15f, 4}, {700, 0.15f, 0.15f, 4}};

constexpr int kSwordCount = 3;
// The sword's light effects sit on these bones (there is no 8th).
constexpr int kLightBones[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11};

UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }

}  // namespace

// ---- fireball ----

bool Player::skillEmberorbshu() {
    if (!useMagicValue(kFireballCost)) {
        showHudStatus("status_nomagic");
        return false;
    }
    actionState = ActionStateAttack;
    setUnHurtable(true);
    setLocked(true);
    const bool small = profile()->getItemEmberorbUpdata() <= 1 && !isTutorialScene();
    playBody(small ? "penhuo2" : "penhuo20");
    playSound("sounds/kaelun_skill1.mp3");
    updateAttackBoundingBox(createBoundingBoxWithOrigin(engine::Vec2(centerToSides, -centerToBottom * 0.5f),
                                                        engine::Size(kFireballReach, kStripHeight)));
    scheduleHits(kFireballDelay, 0.f, 1, &Player::checkSkill1Collection);
    return true;
}

// ---- black flame ----

bool Player::skillSolbrand() {
    if (!useMagicValue(kSolbrandCost)) {
        showHudStatus("status_nomagic");
        return false;
    }
    actionState = ActionStateAttack;
    setUnHurtable(true);
    setLocked(true);
    if (skillArmature) {
        skillArmature->setVisible(true);
        skillArmature->getAnimation()->play("solbrand-eye");
    }
    AnalyticsBridge::addCustomEvent("use_skill_solbrand", "use_skill_solbrand");
    playSound("sounds/kaelun_skill2.mp3");
    return true;
}

void Player::onSolbrandShown() {
    if (skillArmature) skillArmature->setVisible(false);
    // The flames and their damage are one hit: under a pause both wait for its end, and
    // the hero stays in his cast until then.
    landHit([this] {
        if (theGame) theGame->releaseSolbrandSkill();
        const int level = engine::saturatingInt(profile()->getItemSolbrandUpdata() + 1LL);
        const int dmg = engine::saturatingInt(ParamManager::getSkillInfoByTypeAndLever(kSkillSolbrand, level)->damage +
                                              4LL * expLevel + 50);
        hurtAllEnemy(static_cast<float>(dmg));
        idle();
    });
}

void Player::hurtAllEnemy(float dmg) {
    engine::Array<Enemy>* enemies = theGame ? theGame->getEnemies() : nullptr;
    if (!enemies || enemies->count() == 0) return;
    for (const engine::RefPtr<Enemy>& enemy : enemies->snapshot()) {
        if (enemy->getLives() > 0) enemy->hurtWithDamage(HurtTypeFromAbove, dmg, false, true, AttackerNoTurning);
    }
}

// ---- guardian form ----

void Player::switchBody() {
    if (inAegorForm) {
        inAegorForm = false;
        idle();
        setUnHurtable(false);
        // A sword equipped or a level gained in the form took the guardian's dodge.
        refreshDodge();
        return;
    }
    if (!useMagicValue(kAegorCost)) {
        showHudStatus("status_nomagic");
        return;
    }
    inAegorForm = true;
    // The change is a locked animation: no walking on under it, and releasing the stick
    // (which idles a walking hero) must not cut it short.
    stopAllActions();
    actionState = ActionStateAttack;
    if (skillArmature) {
        skillArmature->setVisible(true);
        skillArmature->getAnimation()->play("aegor-eye");
    }
    playSound("sounds/kaelun_skill3.mp3");
    curAegorHP = aegorMaxHP;
    aegorLevel = std::clamp(profile()->getItemAegorUpdata(), 0, 2);
    setUnHurtable(aegorLevel == 2);
    setLocked(true);
}

void Player::onAegorShown() {
    if (skillArmature) skillArmature->setVisible(false);
    // The form may have been left while its opening still played.
    if (!inAegorForm) return;
    playBody("change" + std::to_string(aegorLevel + 1));
}

void Player::aegorAttackNormal() {
    const AegorSwing& swing = kAegorSwing[std::clamp(aegorLevel, 0, 2)];
    playAegor("aegor-attack");
    playSound("sounds/aegor_attack1.mp3");
    updateAttackBoundingBox(createBoundingBoxWithOrigin(engine::Vec2(centerToSides, -centerToBottom * 0.5f),
                                                        engine::Size(swing.width, kStripHeight)));
    scheduleHits(swing.lead, swing.gap, swing.count, &Player::checkAegorCollection);
}

void Player::scheduleHits(float lead, float gap, int count, void (Player::*hit)()) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (lead > 0) steps.push_back(engine::DelayTime::create(lead));
    for (int i = 0; i < count; ++i) {
        if (gap > 0) steps.push_back(engine::DelayTime::create(gap));
        steps.push_back(engine::CallFunc::create([this, hit] { landHit([this, hit] { (this->*hit)(); }); }));
    }
    runAction(engine::Sequence::create(steps));
}

// ---- swords ----

void Player::switchWeapon(int index, bool withEquip) {
    if (index >= 0 && index < kSwordCount) {
        weaponIndex = index;
        profile()->setWeaponIndex(index);
        wenponInfo = *ParamManager::getWenponBaseInfo(index);
        engine::Bone* sword = bodyArmature ? bodyArmature->getBone("weapons") : nullptr;
        if (sword && sword->getChildArmature()) sword->getChildArmature()->getAnimation()->playByIndex(weaponIndex);
        for (int i : kLightBones) {
            char name[32];
            std::snprintf(name, sizeof name, "weapons-light%d", i);
            engine::Bone* light = bodyArmature ? bodyArmature->getBone(name) : nullptr;
            auto* effect = light ? dynamic_cast<engine::Armature*>(light->getDisplayRenderNode()) : nullptr;
            if (effect) effect->getAnimation()->playByIndex(weaponIndex);
        }
        if (withEquip) playBody("equip");
    }
    refreshDodge();
}

void Player::switchWeapon() {
    if (inAegorForm) return;
    switchWeapon((weaponIndex + 1) % kSwordCount, true);
}
