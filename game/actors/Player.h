#pragma once
// The hero: a fighter driven by the joystick and the HUD buttons through the
// battlefield. Statistics come from the experience level and the profile; the normal
// attack is a four-step combo with a random critical fifth blow; carried rice and
// magic stones are used automatically; skills, swords and the guardian form live
// here too.

#include <string>

#include "actors/Rolebase.h"
#include "data/GameData.h"
#include "engine/armature/Signal.h"
#include "engine/core/Ref.h"

namespace engine {
class Armature;
}

class Player : public Rolebase, public engine::EventReceiver {
public:
    static Player* nodeWithTheGame(Battlefield* game);
    // The most recently built hero (enemies read the current sword through it).
    static Player* getCurPlayer();

    Player();
    ~Player() override;

    bool initWithTheGame(Battlefield* game) override;
    void updateParams();

    // ---- combat ----
    void attackNormal();
    void kaelunAttackNormal();
    void aegorAttackNormal();
    // type 0 normal blow, 1 critical blow, 2 fireball.
    void checkCollection(int type);
    void checkSkill1Collection() { checkCollection(2); }
    void checkAegorCollection() { checkCollection(0); }
    float getDamageNormal(int type) const;
    float getDamageCrit(int type) const;
    int getDodge() const;
    // Sets the dodge and the block chance in use from getDodge.
    void refreshDodge();
    bool hurtWithDamage(int hurtType, float damage, bool isCrit, bool knockDown, int attackerFacing) override;
    void knockout() override;
    void revive() override;

    // ---- skills, swords, guardian form ----
    bool skillEmberorbshu();
    bool skillSolbrand();
    void hurtAllEnemy(float damage);
    void switchBody();
    void switchWeapon(int index, bool withEquip);
    void switchWeapon();

    // ---- hooks ----
    void playIdle() override;
    void playWalk() override;
    void playAttack() override;
    void playHurt(int hurtType, float damage, bool isCrit, bool knockDown) override;
    void playDead() override;
    void playBlock() override {}
    void getRemoved() override {}
    void runAI() override {}

    // ---- resources, pickups, experience ----
    void eatEnergy() override;
    bool useMagicValue(float cost);
    void pickupRice(int n);
    void pickupBlueStone(int n);
    void pickupGoldCoin(int n);
    void addExp(float x);
    float getHealthPercent() const;
    float getMagicPercent() const;
    float getExpPercent() const;
    float getAegorHPPercent() const;
    int getExpLevel() const { return expLevel; }
    float getMagicValue() const { return magicValue; }

    void update(float dt) override;
    // Movement events of both armatures.
    void OnAnimationEvent(engine::Armature* armature, int eventType, const std::string& movementName);

    virtual int getCombo() const { return combo; }
    virtual void setCombo(int v) { combo = v; }
    virtual bool getLocked() const { return locked; }
    virtual void setLocked(bool v) { locked = v; }
    virtual float getCurAegorHP() const { return curAegorHP; }
    virtual void setCurAegorHP(float v) { curAegorHP = v; }
    virtual _WenponInfo getWenponInfo() const { return wenponInfo; }
    virtual void setWenponInfo(_WenponInfo v) { wenponInfo = v; }

    bool isInAegorForm() const { return inAegorForm; }
    int getRiceNum() const { return riceNum; }
    int getBlueStoneNum() const { return blueStoneNum; }
    int getWeaponIndex() const { return weaponIndex; }
    int getAegorLevel() const { return aegorLevel; }
    int getAttackStep() const { return attackStep; }
    float getMaxHP() const { return maxHP; }
    float getMaxMagic() const { return maxMagic; }
    float getExpValue() const { return expValue; }
    float getExpToNextLevel() const { return expToNextLevel; }
    engine::Armature* getBodyArmature() const { return bodyArmature; }
    engine::Armature* getSkillArmature() const { return skillArmature.get(); }

protected:
    // Consecutive landed hits count as one combo while each follows the last within this.
    static constexpr float kComboChainMs = 1000.f;

    // ---- shared by the hero's files ----
    void playBody(const std::string& movement);
    void playSound(const char* file) const;
    void showHudStatus(const char* key) const;
    bool isTutorialScene() const;
    // The profile's experience level, never below 1.
    static int profileExpLevel();
    // Upgrade level of the sword now in hand.
    int currentSwordLevel() const;
    // Plays the guardian movement of the current level ("aegor-stand" + 1..3).
    void playAegor(const char* stem);
    // The hit tests of one blow of the combo, with the step's box (and first the
    // critical box when `critical`).
    void strike(bool critical);
    // Runs `hit` at each of the times (seconds from now), as one action of the hero, so
    // anything that stops the hero's actions cancels the hits still to come. A hit that
    // falls due under a pause waits for its end (HitGate.h).
    void scheduleHits(float lead, float gap, int count, void (Player::*hit)());
    void connectEvents(engine::Armature* armature);
    void onSolbrandShown();
    void onAegorShown();

    int combo = 0;
    bool locked = false;
    float curAegorHP = 0.f;
    float maxHP = 0.f;
    float aegorMaxHP = 0.f;
    float baseWalkSpeed = 0.f;
    float maxMagic = 0.f;
    float expToNextLevel = 0.f;
    float magicValue = 0.f;
    int expLevel = 1;
    float expValue = 0.f;
    int riceNum = 0;
    int blueStoneNum = 0;
    bool inAegorForm = false;
    int dodge = 0;
    int reedfangLevel = 0, voltwingLevel = 0, duskhiltLevel = 0;
    int emberorbDamage = 0;
    int levelBonus = 0;
    int weaponIndex = 0;
    engine::Armature* bodyArmature = nullptr;   // child of the hero
    engine::RefPtr<engine::Armature> skillArmature;  // child of the skill layer; kept while the hero lives
    int attackStep = 1;
    double lastAttackTime = 0.0;  // game-clock ms
    double lastHitTime = 0.0;
    int aegorLevel = 0;
    _WenponInfo wenponInfo{};
};
