// The hero's set-up, statistics, hooks, movement events, resources and frame step.
// The combo and hit tests are in PlayerCombat.cpp; skills, swords and the guardian form
// in PlayerSkills.cpp.

#include "actors/Player.h"

#include <algorithm>

#include "actors/Battlefield.h"
#include "app/RunReport.h"
#include "data/ParamManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/Saturating.h"
#include "profile/UserDataManager.h"

namespace {

Player* s_CurPlayer = nullptr;

// One rice restores this much health; one magic stone this much magic.
constexpr float kRiceHealth = 200.f;
constexpr float kStoneMagic = 100.f;
// Guardian-form health lost per second.
constexpr float kAegorDrainPerSecond = 20.f;
// Every armature of the game plays at half the speed of its data.
constexpr float kArmatureSpeed = 0.5f;

UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }

}  // namespace

// ---- creation ----

Player* Player::nodeWithTheGame(Battlefield* game) {
    Player* p = new Player();
    if (p->initWithTheGame(game)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

Player* Player::getCurPlayer() { return s_CurPlayer; }

Player::Player() { s_CurPlayer = this; }

Player::~Player() {
    disconnectAllEvents();
    // While the engine itself shuts down the director is gone and has stopped everything;
    // the node's own destructor then lets go of the children.
    if (engine::Director::exists()) removeAllChildrenWithCleanup(true);
    if (s_CurPlayer == this) s_CurPlayer = nullptr;
}

void Player::connectEvents(engine::Armature* armature) {
    armature->getAnimation()->connectMovementEvent(
        *this, [this](engine::Armature* a, engine::MovementEventType type, const std::string& name) {
            OnAnimationEvent(a, type, name);
        });
}

bool Player::initWithTheGame(Battlefield* game) {
    if (!Rolebase::initWithTheGame(game)) return false;
    auto& armatures = engine::ArmatureDataManager::getInstance();
    armatures.addArmatureFileInfo("armature/kaelun.png", "armature/kaelun.plist", "armature/kaelun.xml");
    armatures.addArmatureFileInfo("armature/skill.png", "armature/skill.plist", "armature/skill.xml");

    bodyArmature = engine::Armature::create("kaelun");
    if (!bodyArmature) return false;
    bodyArmature->getAnimation()->setSpeedScale(kArmatureSpeed);
    connectEvents(bodyArmature);
    bodyArmature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bodyArmature->setPosition(engine::Vec2(0, 0));
    addChild(bodyArmature, 1);

    skillArmature = engine::Armature::create("skill");
    if (!skillArmature) return false;
    skillArmature->getAnimation()->setSpeedScale(kArmatureSpeed);
    connectEvents(skillArmature.get());
    skillArmature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    skillArmature->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    if (game) game->addSkillEffect(skillArmature.get(), 1);
    skillArmature->setVisible(false);

    UserDataManager* saved = profile();
    expLevel = profileExpLevel();
    expValue = saved->getExpValue();
    reedfangLevel = saved->getItemReedfangUpdata();
    voltwingLevel = saved->getItemVoltwingUpdata();
    duskhiltLevel = saved->getItemDuskhiltUpdata();
    levelBonus = engine::saturatingInt(profileExpLevel() + 10LL);

    const _PlayerInfo* base = ParamManager::getPlayerBase();
    maxHP = base->maxHP;
    aegorMaxHP = base->aegorMaxHP;
    baseWalkSpeed = base->walkSpeed;
    maxMagic = base->maxMagic;
    expToNextLevel = base->expToNextLevel;
    setDamage(base->damage);
    updateParams();

    const engine::Size body = bodyArmature->getContentSize();
    centerToBottom = body.height / 2;
    centerToSides = body.width / 2;

    curHP = maxHP;
    const _GameLevel* level = game ? game->getLevelInfo() : nullptr;
    if (!level || level->level == 1) {
        curHP = maxHP;
        magicValue = maxMagic;
    } else {
        // Vitals carry over between the levels of a scene. A stored value outside the
        // hero's range (a fresh profile, a stale save) must not start him dead or overfull.
        curHP = saved->getHealthValue() > 0 ? std::min(saved->getHealthValue(), maxHP) : maxHP;
        magicValue = std::clamp(saved->getMagicValue(), 0.f, maxMagic);
    }

    inAegorForm = false;
    switchWeapon(saved->getWeaponIndex(), false);
    riceNum = saved->getRiceNum();
    blueStoneNum = saved->getBlueStone();

    const _BoundingBox body_box = createBoundingBoxWithOrigin(engine::Vec2(-centerToSides, -centerToBottom),
                                                              engine::Size(2 * centerToSides, 2 * centerToBottom));
    const _BoundingBox reach = createBoundingBoxWithOrigin(engine::Vec2(centerToSides, 0), engine::Size(80, 30));
    updateBoundingBox(body_box, reach);

    lastHitTime = GetCurTime();
    // The game clock starts at 0, so "never attacked" must read as long ago, or the very
    // first blow of a battle would continue a combo that never happened.
    lastAttackTime = lastHitTime - 1e6f;
    aegorLevel = std::clamp(saved->getItemAegorUpdata(), 0, 2);
    return true;
}

void Player::updateParams() {
    const float level = static_cast<float>(expLevel);
    maxHP = 100.f * (level + 1);
    setInitHP(maxHP);
    aegorMaxHP = 2 * maxHP;
    maxMagic = 100.f + 10.f * level;
    setDamage(level + 10);
    expToNextLevel = 200.f * level * level;
    levelBonus = engine::saturatingInt(profileExpLevel() + 10LL);
    const int fireballLevel = isTutorialScene() ? 5 : engine::saturatingInt(profile()->getItemEmberorbUpdata() + 1LL);
    emberorbDamage =
        engine::saturatingInt(ParamManager::getSkillInfoByTypeAndLever(1, fireballLevel)->damage + 2LL * expLevel + 30);
    setWalkSpeed(baseWalkSpeed);
    refreshDodge();
}

// ---- small shared pieces ----

void Player::playBody(const std::string& movement) {
    if (bodyArmature) bodyArmature->getAnimation()->play(movement);
}

void Player::playAegor(const char* stem) { playBody(stem + std::to_string(aegorLevel + 1)); }

void Player::showHudStatus(const char* key) const {
    if (theGame) theGame->showStatus(key);
}

bool Player::isTutorialScene() const {
    const _GameLevel* level = theGame ? theGame->getLevelInfo() : nullptr;
    return level && level->scene == kTutorialScene;
}

int Player::profileExpLevel() { return std::max(1, profile()->getExpLevel()); }

int Player::currentSwordLevel() const {
    switch (weaponIndex) {
        case 1: return voltwingLevel;
        case 2: return duskhiltLevel;
        default: return reedfangLevel;
    }
}

// ---- hooks ----

void Player::playIdle() {
    if (inAegorForm) {
        playAegor("aegor-stand");
    } else {
        playBody("stand");
        setUnHurtable(false);
    }
    setLocked(false);
}

void Player::playWalk() {
    if (inAegorForm) {
        playAegor("aegor-walk");
    } else {
        playBody("walk");
    }
}

void Player::playAttack() { playBody("attack-1"); }

void Player::playHurt(int hurtType, float dmg, bool isCrit, bool knockDown) {
    if (inAegorForm) {
        if (aegorLevel < 2) playAegor("aegor-hurt");
        return;
    }
    // Only a hit that got past the ignore and block tests reaches this reaction.
    RunReport::shared().noteHeroDamage(dmg);
    walkBack(40);
    if (knockDown) {
        // Helpless and invulnerable until "fall" completes and idle() runs.
        playBody("fall");
        setUnHurtable(true);
        setLocked(true);
    } else {
        playBody("beaten");
    }
    if (theGame) theGame->showHitEffect(this, isCrit, dmg);
    playSound("sounds/kaelun_beaten.mp3");
}

void Player::playDead() {
    playBody("fall");
    playSound("sounds/kaelun_dead.mp3");
}

// ---- movement events ----

void Player::OnAnimationEvent(engine::Armature* armature, int eventType, const std::string& movementName) {
    if (eventType != engine::COMPLETE) return;
    static const char* const kBackToIdle[] = {
        "attack-1",    "attack-2",     "attack-3",     "attack-4",     "attack-5", "change",
        "aegor-attack1", "aegor-attack2", "aegor-attack3", "skill-1",  "beaten",   "penhuo2",
        "penhuo20",    "stand2",       "equip",        "aegor-hurt1",  "aegor-hurt2", "aegor-hurt3",
        "change1",     "change2",      "change3",
    };
    if (std::find(std::begin(kBackToIdle), std::end(kBackToIdle), movementName) != std::end(kBackToIdle)) {
        idle();
    } else if (movementName == "fall") {
        if (actionState != ActionStateKnockedOut) idle();  // a dead hero stays down
    } else if (movementName == "aegor-eye") {
        onAegorShown();
    } else if (movementName == "solbrand-eye") {
        onSolbrandShown();
    }
}

// ---- resources, pickups, experience ----

void Player::eatEnergy() {
    if (curHP > 0 || curHP + kRiceHealth * static_cast<float>(riceNum) <= 0) return;
    const int n = std::min(static_cast<int>((initHP - curHP) / kRiceHealth), riceNum);
    curHP += kRiceHealth * static_cast<float>(n);
    riceNum -= n;
    profile()->setriceNum(riceNum);
    RunReport::shared().noteRiceUsed(n);
    showHudStatus("status_eatrice");
}

bool Player::useMagicValue(float cost) {
    if (magicValue >= cost) {
        magicValue -= cost;
        return true;
    }
    if (magicValue + kStoneMagic * static_cast<float>(blueStoneNum) < cost) return false;
    const int n = std::min(static_cast<int>((cost - magicValue + maxMagic) / kStoneMagic), blueStoneNum);
    magicValue = magicValue + kStoneMagic * static_cast<float>(n) - cost;
    blueStoneNum -= n;
    profile()->setBlueStone(blueStoneNum);
    RunReport::shared().noteStonesUsed(n);
    showHudStatus("status_eatbluestone");
    return true;
}

void Player::pickupRice(int n) {
    riceNum = engine::saturatingInt(static_cast<long long>(riceNum) + n);
    profile()->setriceNum(riceNum);
}

void Player::pickupBlueStone(int n) {
    blueStoneNum = engine::saturatingInt(static_cast<long long>(blueStoneNum) + n);
    profile()->setBlueStone(blueStoneNum);
}

void Player::pickupGoldCoin(int n) {
    profile()->addGoldCoin(n);
    RunReport::shared().noteGold(n);
}

void Player::addExp(float x) {
    expValue += 2 * x;  // every gain counts double
    if (expValue >= expToNextLevel) {
        expValue = 0;  // the surplus is lost: one level per kill at most
        expLevel = engine::saturatingInt(expLevel + 1LL);
        // Saved first: the level bonus is read back from the profile.
        profile()->setExpLevel(expLevel);
        updateParams();
        showHudStatus("status_upgradelevel");
    }
    profile()->setExpLevel(expLevel);
    profile()->setExpValue(expValue);
}

float Player::getHealthPercent() const { return curHP / initHP * 100.f; }
float Player::getMagicPercent() const { return magicValue / maxMagic * 100.f; }
float Player::getExpPercent() const {
    // The bar's share; an experience value a save overstates would otherwise leave the bar.
    const float percent = expValue / expToNextLevel * 100.f;
    return percent >= 0.f ? std::min(percent, 100.f) : 0.f;
}
float Player::getAegorHPPercent() const { return curAegorHP / aegorMaxHP * 100.f; }

// ---- frame step ----

void Player::update(float dt) {
    Rolebase::update(dt);
    if (inAegorForm) {
        curAegorHP -= kAegorDrainPerSecond * dt;
        if (curAegorHP <= 0 && !isTutorialScene()) switchBody();
    }
    profile()->setHealthValue(curHP);
    profile()->setMagicValue(magicValue);
    if (lastHitTime + kComboChainMs <= GetCurTime()) combo = 0;
}

bool Player::hurtWithDamage(int hurtType, float dmg, bool isCrit, bool knockDown, int attackerFacing) {
    if (!inAegorForm) return Rolebase::hurtWithDamage(HurtTypeNormal, dmg, isCrit, knockDown, attackerFacing);
    // The guardian neither dodges, flinches nor turns: his own health just drains.
    if (unHurtable || aegorLevel >= 2 || actionState == ActionStateKnockedOut) return false;
    curAegorHP -= dmg;
    playHurt(HurtTypeNormal, dmg, isCrit, knockDown);
    return false;
}

void Player::knockout() {
    if (inAegorForm) {
        switchBody();  // the guardian falls back to the hero instead of dying
        return;
    }
    Rolebase::knockout();
}

void Player::revive() {
    Rolebase::revive();
    magicValue = maxMagic;
}
