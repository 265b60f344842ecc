// The hero on his own: statistics, the combo, taking hits, rice and magic stones,
// experience, pickups, the frame step and the return to idle after each movement.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "PlayerTestFixture.h"
#include "app/Config.h"
#include "app/RunReport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "battle/GameLayer.h"
#include "data/ParamManager.h"

namespace hero_test {
namespace {

using engine::Rect;
using engine::Vec2;

// ---- set-up and statistics ----

TEST_F(HeroTest, StatisticsFollowTheExperienceLevel) {
    struct Case {
        int savedLevel;
        int level;  // a stored level below 1 reads as 1
        float maxHP, maxMagic, damage, expToNext;
    };
    // Health is 100 + 100 a level, magic 100 + 10 a level and damage 10 + the level. The
    // experience to the next level is 200 times the level squared: 200, 800 and, at level 5, 5000.
    const Case cases[] = {
        {0, 1, 200, 110, 11, 200}, {1, 1, 200, 110, 11, 200}, {2, 2, 300, 120, 12, 800}, {5, 5, 600, 150, 15, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedLevel);
        // The level must be stored before makeHero, because the hero works out his statistics from
        // it when he is made.
        profile()->setExpLevel(c.savedLevel);
        ASSERT_NE(makeHero(), nullptr);
        EXPECT_EQ(hero->getExpLevel(), c.level);
        EXPECT_FLOAT_EQ(hero->getMaxHP(), c.maxHP);
        EXPECT_FLOAT_EQ(hero->getInitHP(), c.maxHP);
        EXPECT_FLOAT_EQ(hero->getCurHP(), c.maxHP);
        EXPECT_FLOAT_EQ(hero->getMaxMagic(), c.maxMagic);
        EXPECT_FLOAT_EQ(hero->getMagicValue(), c.maxMagic);
        EXPECT_FLOAT_EQ(hero->getDamage(), c.damage);
        EXPECT_FLOAT_EQ(hero->getExpToNextLevel(), c.expToNext);
        EXPECT_FLOAT_EQ(hero->getWalkSpeed(), 400);
        // The guardian's health is twice the hero's.
        hero->setCurAegorHP(c.maxHP);
        // The line above sets the guardian's health to the hero's maximum, which is half of the
        // guardian's own: 200 of 400 gives 50 percent.
        EXPECT_FLOAT_EQ(hero->getAegorHPPercent(), 50);
        // Each case builds its own hero, so the old one leaves the scene first.
        hero->removeFromParent();
    }
}

TEST_F(HeroTest, BodyAndBoxesComeFromTheArmature) {
    ASSERT_NE(makeHero(), nullptr);
    EXPECT_FLOAT_EQ(hero->getCenterToSides(), kBodyWidth / 2);
    EXPECT_FLOAT_EQ(hero->getCenterToBottom(), kBodyHeight / 2);
    EXPECT_EQ(hero->getHitbox().relative, Rect(-40, -60, 80, 120));
    // The actual box is the relative one moved to the hero's position (400, 100): 400 - 40 = 360
    // and 100 - 60 = 40.
    EXPECT_EQ(hero->getHitbox().actual, Rect(360, 40, 80, 120));
    // Before the first blow the attack box already starts at the front edge of the body, 40 from
    // the centre.
    EXPECT_EQ(hero->getAttackBox().relative, Rect(40, 0, 80, 30));

    engine::Armature* body = hero->getBodyArmature();
    EXPECT_EQ(body->getParent(), hero);
    EXPECT_EQ(body->getZOrder(), 1);
    EXPECT_EQ(body->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Movements play at half speed, which matters when a duration is worked out from the
    // armature's data.
    EXPECT_FLOAT_EQ(body->getAnimation()->getSpeedScale(), 0.5f);

    engine::Armature* skill = hero->getSkillArmature();
    EXPECT_FALSE(skill->isVisible());
    EXPECT_EQ(skill->getPosition(), Vec2(400, 240));
    EXPECT_FLOAT_EQ(skill->getAnimation()->getSpeedScale(), 0.5f);
    // The newest hero registers himself as the current one, so code without a pointer to him can
    // find him.
    EXPECT_EQ(Player::getCurPlayer(), hero);
}

TEST_F(HeroTest, CarriedThingsAndSwordComeFromTheProfile) {
    // All three are stored before the hero is made; he reads them once at that point and
    // afterwards writes his changes back.
    profile()->setriceNum(3);
    profile()->setBlueStone(4);
    profile()->setWeaponIndex(2);
    ASSERT_NE(makeHero(), nullptr);
    EXPECT_EQ(hero->getRiceNum(), 3);
    EXPECT_EQ(hero->getBlueStoneNum(), 4);
    EXPECT_EQ(hero->getWeaponIndex(), 2);
}

TEST_F(HeroTest, DamageFollowsSwordUpgradeAndLevel) {
    giveItem(kItemReedfangUpdata, 2);
    giveItem(kItemVoltwingUpdata, 3);
    giveItem(kItemDuskhiltUpdata, 1);
    profile()->setExpLevel(4);
    struct Case {
        int sword;
        float normal, crit;
        int dodge;
    };
    // Normal damage is the sword's base, its upgrades, the level and 10: for sword 0 that is 20 +
    // 2 * 10 + 4 + 10 = 54. A critical blow has its own base and counts level and 10 twice: 30 +
    // 20 + 28 = 78. Dodge is 2 percent an upgrade for sword 1, 5 for sword 2 and 0 for sword 0.
    const Case cases[] = {
        {0, 20 + 20 + 4 + 10, 30 + 20 + 2 * 14, 0},
        {1, 30 + 45 + 4 + 10, 50 + 45 + 2 * 14, 6},
        {2, 100 + 30 + 4 + 10, 200 + 30 + 2 * 14, 5},
    };
    ASSERT_NE(makeHero(), nullptr);
    for (const Case& c : cases) {
        // Equipping recomputes damage, dodge and chance together, so one hero can serve all three
        // cases.
        hero->switchWeapon(c.sword, false);
        EXPECT_FLOAT_EQ(hero->getDamageNormal(0), c.normal) << c.sword;
        EXPECT_FLOAT_EQ(hero->getDamageCrit(0), c.crit) << c.sword;
        EXPECT_EQ(hero->getDodge(), c.dodge) << c.sword;
        // A dodge in percent becomes a chance, not an integer quotient of 0.
        EXPECT_FLOAT_EQ(hero->getBlockRate(), float(c.dodge) / 100.f) << c.sword;
    }
    // The argument selects the kind of attack: 0 is the sword and 2 the fireball. Kind 1 has no
    // normal damage and the fireball no critical damage, and both read 0.
    EXPECT_FLOAT_EQ(hero->getDamageNormal(1), 0);
    EXPECT_FLOAT_EQ(hero->getDamageCrit(2), 0);
}

TEST_F(HeroTest, DodgeIsCappedAtForty) {
    // Both swords are upgraded past the cap: 25 * 2 = 50 and 9 * 5 = 45 percent, each cut to 40.
    giveItem(kItemVoltwingUpdata, 25);
    giveItem(kItemDuskhiltUpdata, 9);
    ASSERT_NE(makeHero(), nullptr);
    for (int sword : {1, 2}) {
        hero->switchWeapon(sword, false);
        EXPECT_EQ(hero->getDodge(), 40);
        EXPECT_FLOAT_EQ(hero->getBlockRate(), 0.4f);
    }
}

TEST_F(HeroTest, FireballDamageUsesTheSkillLevelAndTheHeroLevel) {
    giveItem(kItemEmberorbUpdata, 2);
    profile()->setExpLevel(3);
    ASSERT_NE(makeHero(), nullptr);
    // Two upgrades make skill level 3, so the third entry of the table is the base. A level 3 hero
    // adds 2 * 3 + 30 and then 3 + 10, together 49.
    const int skillDamage = ParamManager::getSkillInfoByTypeAndLever(1, 3)->damage;
    EXPECT_FLOAT_EQ(hero->getDamageNormal(2), float(skillDamage + 2 * 3 + 30 + 3 + 10));
}

// ---- the combo ----

class ComboTest : public HeroTest {
protected:
    // The base SetUp comes first, since makeHero needs the profile and the scene it prepares.
    void SetUp() override {
        HeroTest::SetUp();
        ASSERT_NE(makeHero(), nullptr);
    }
    // One tap on the attack button after `waitSeconds`, with the critical draw forced.
    void tapAfter(float waitSeconds, bool critical = false) {
        // The order matters: the draw is fixed after the wait and directly before the tap, so
        // nothing that runs during the wait can use it up.
        runner.stepSeconds(waitSeconds);
        nextDrawIsCritical(critical);
        hero->attackNormal();
    }
};

TEST_F(ComboTest, StepsRunOneToFourAndWrapWithinTheWindow) {
    // Step 4 is the last of the combo and the next tap goes back to step 1 without a pause.
    // Critical draws are off, as one would hold the step back.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "attack-1"}, {2, "attack-2"}, {3, "attack-3"}, {4, "attack-4"}, {1, "attack-1"}, {2, "attack-2"},
    };
    bool first = true;
    for (const auto& [step, move] : expected) {
        tapAfter(first ? 0.f : 0.6f);  // past the 0.5 s swing, inside the 0.8 s window
        first = false;
        EXPECT_EQ(hero->getAttackStep(), step);
        EXPECT_EQ(bodyMovement(), move);
        EXPECT_EQ(hero->getActionState(), ActionStateAttack);
    }
}

TEST_F(ComboTest, APauseLongerThanTheWindowRestartsEvenOnACriticalDraw) {
    tapAfter(0.f);
    tapAfter(0.6f);
    tapAfter(0.6f);
    ASSERT_EQ(hero->getAttackStep(), 3);
    // 0.85 s is past the window of 0.8 s. The restart is decided before the critical draw, so
    // "attack-1" plays and not "attack-5".
    tapAfter(0.85f, true);
    EXPECT_EQ(hero->getAttackStep(), 1);
    EXPECT_EQ(bodyMovement(), "attack-1");
}

TEST_F(ComboTest, TheFirstBlowOfABattleIsStepOneEvenAtTheStart) {
    // The clock is near 0 here: a "last attack at 0" would read as a blow just made.
    EXPECT_LT(GetCurTime(), 800.f);
    // Were the first blow taken as a continued one, this forced draw would play "attack-5". That
    // makes the difference visible.
    nextDrawIsCritical(true);
    hero->attackNormal();
    EXPECT_EQ(bodyMovement(), "attack-1");
}

TEST_F(ComboTest, ACriticalDrawPlaysTheFifthBlowAndKeepsTheStep) {
    tapAfter(0.f);
    tapAfter(0.6f);
    // The critical blow replaces step 3 without counting as it: the step stays at 2, and the tap
    // after it plays step 3.
    tapAfter(0.6f, true);
    EXPECT_EQ(bodyMovement(), "attack-5");
    EXPECT_EQ(hero->getAttackStep(), 2);
    // The blow that follows continues from the kept step.
    tapAfter(0.6f);
    EXPECT_EQ(hero->getAttackStep(), 3);
}

TEST_F(ComboTest, TapsDuringASwingOrWhileKnockedOutAreIgnored) {
    tapAfter(0.f);
    // Only 0.2 s into a swing of 0.5 s, so the hero is still attacking and the tap must not start
    // step 2.
    tapAfter(0.2f);  // the swing still runs
    EXPECT_EQ(hero->getAttackStep(), 1);
    EXPECT_EQ(bodyMovement(), "attack-1");
    // Lets the swing run out (0.6 s in all), so that the knockout alone is the reason for the next
    // refusal.
    runner.stepSeconds(0.4f);
    hero->knockout();
    hero->attackNormal();
    EXPECT_EQ(hero->getActionState(), ActionStateKnockedOut);
    EXPECT_EQ(bodyMovement(), "fall");
}

TEST_F(ComboTest, AHitReactionCanBeCutShortByAnAttack) {
    // The hit is no knock-down. It leaves the hero hurt but not locked, which is why an attack may
    // interrupt it.
    hero->hurtWithDamage(0, 10, false, false, 2);
    ASSERT_EQ(hero->getActionState(), ActionStateHurt);
    hero->attackNormal();
    EXPECT_EQ(hero->getActionState(), ActionStateAttack);
    EXPECT_EQ(bodyMovement(), "attack-1");
}

TEST_F(ComboTest, EachStepSetsItsReachInFrontOfTheBody) {
    // Each rectangle starts at the front edge of the body. The second step strikes higher than the
    // others and the fourth reaches furthest, 230 points.
    const Rect reach[] = {Rect(40, -30, 130, 50), Rect(40, 30, 150, 50), Rect(40, 0, 140, 50), Rect(40, 0, 230, 50)};
    for (int i = 0; i < 4; ++i) {
        tapAfter(i == 0 ? 0.f : 0.6f);
        EXPECT_EQ(hero->getAttackBox().relative, reach[i]) << i + 1;
    }
}

// The relative box is the same for both directions; the mirroring happens when it is placed in the
// world.
TEST_F(ComboTest, FacingLeftTheReachIsMirroredAboutTheHero) {
    hero->setFaceLeft(true);
    tapAfter(0.f);
    const Rect box = hero->getAttackBox().actual;
    const float x = hero->getPositionX();
    // Step 1 reaches from 40 to 170 in front of the hero. Facing left, the near edge becomes the
    // right one at x - 40 and the far edge lies at x - 170.
    EXPECT_FLOAT_EQ(box.getMaxX(), x - 40);
    EXPECT_FLOAT_EQ(box.getMinX(), x - 40 - 130);
}

TEST_F(ComboTest, LungesAddUpPerStep) {
    struct Case {
        bool critical;
        float lunge;
    };
    // A fresh combo lunges once; a continued step lunges twice; a critical blow adds its
    // own lunge to the one of the step it keeps. Steps 1..4, 1 (wrapped), a critical
    // blow on step 1, steps 2..4 and a critical blow on step 4.
    const Case cases[] = {{false, 40}, {false, 80}, {false, 80}, {false, 140}, {false, 80}, {true, 110},
                          {false, 80}, {false, 80}, {false, 140}, {true, 140}};
    bool first = true;
    for (const Case& c : cases) {
        // The previous round has already waited 0.3 s after its tap, so this brings the gap to 0.6
        // s: past the swing, inside the window.
        runner.stepSeconds(first ? 0.f : 0.3f);  // 0.6 s after the previous tap
        first = false;
        const float before = hero->getPositionX();
        nextDrawIsCritical(c.critical);
        hero->attackNormal();
        runner.stepSeconds(0.3f);  // the lunges take 0.2 s
        // Many small frame moves add up to the lunge, so a rounding error of up to 0.01 is
        // allowed.
        EXPECT_NEAR(hero->getPositionX() - before, c.lunge, 0.01f) << bodyMovement();
    }
}

// ---- walking and the movement hooks ----

TEST_F(HeroTest, WalkingPlaysWalkAndStandingPlaysStand) {
    ASSERT_NE(makeHero(), nullptr);
    EXPECT_EQ(bodyMovement(), "stand");
    hero->walkWithDirection(Vec2(-1, 0));
    EXPECT_EQ(bodyMovement(), "walk");
    EXPECT_TRUE(hero->getFaceLeft());
    // Direction times walking speed: (-1, 0) * 400.
    EXPECT_EQ(hero->getVelocity(), Vec2(-400, 0));
    hero->idle();
    EXPECT_EQ(bodyMovement(), "stand");
}

TEST_F(HeroTest, EveryActionMovementReturnsToIdleWhenItCompletes) {
    ASSERT_NE(makeHero(), nullptr);
    // Movements that play once and then hand control back. "fall" is here too: for a hero who is
    // not knocked out its end means getting up again.
    const char* const backToIdle[] = {
        "attack-1", "attack-2",      "attack-3",      "attack-4",      "attack-5",    "change",
        "skill-1",  "beaten",        "penhuo2",       "penhuo20",      "stand2",      "equip",
        "aegor-hurt1", "aegor-hurt2", "aegor-hurt3",  "change1",       "change2",     "change3",
        "aegor-attack1", "aegor-attack2", "aegor-attack3", "fall",
    };
    for (const char* m : backToIdle) {
        // State and lock are set by hand so that a missing reaction shows. The event is then
        // passed in directly, and no movement has to play.
        hero->setActionState(ActionStateAttack);
        hero->setLocked(true);
        hero->OnAnimationEvent(hero->getBodyArmature(), engine::COMPLETE, m);
        EXPECT_EQ(hero->getActionState(), ActionStateIdle) << m;
        EXPECT_FALSE(hero->getLocked()) << m;
    }
    // Looping and unknown movements must not end an action, or an attack would be cut off by an
    // event that is not its own.
    for (const char* m : {"stand", "walk", "aegor-stand1", "something"}) {
        hero->setActionState(ActionStateAttack);
        hero->OnAnimationEvent(hero->getBodyArmature(), engine::COMPLETE, m);
        EXPECT_EQ(hero->getActionState(), ActionStateAttack) << m;
    }
    // Only COMPLETE counts. The start of a movement or the end of one loop says nothing about the
    // action being over.
    for (engine::MovementEventType t : {engine::START, engine::LOOP_COMPLETE}) {
        hero->setActionState(ActionStateAttack);
        hero->OnAnimationEvent(hero->getBodyArmature(), t, "attack-1");
        EXPECT_EQ(hero->getActionState(), ActionStateAttack) << int(t);
    }
}

// ---- taking hits ----

TEST_F(HeroTest, AnOrdinaryHitFlinchesAndKnocksBack) {
    ASSERT_NE(makeHero(), nullptr);
    // The first argument is the side the attacker looks to, and the result says whether the hero
    // died: 200 - 30 leaves 170, so it is false.
    EXPECT_FALSE(hero->hurtWithDamage(1, 30, false, false, 0));
    EXPECT_FLOAT_EQ(hero->getCurHP(), 170);
    EXPECT_EQ(hero->getActionState(), ActionStateHurt);
    EXPECT_EQ(bodyMovement(), "beaten");
    EXPECT_TRUE(hero->getFaceLeft());  // turned towards an attacker looking right
    EXPECT_FALSE(hero->getLocked());
    runner.stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 440);  // pushed back, away from his new facing
    // 0.45 s in all, past the 0.3 s of "beaten", whose end returns him to idle.
    runner.stepSeconds(0.2f);
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);  // "beaten" is 0.3 s
}

TEST_F(HeroTest, AKnockDownLocksAndProtectsUntilTheFallEnds) {
    ASSERT_NE(makeHero(), nullptr);
    hero->hurtWithDamage(0, 30, false, true, 2);
    EXPECT_EQ(bodyMovement(), "fall");
    EXPECT_TRUE(hero->getLocked());
    EXPECT_TRUE(hero->getUnHurtable());
    // The second blow meets a hero who is already falling and protected, so the health stays at
    // 170 and does not drop to 140.
    EXPECT_FALSE(hero->hurtWithDamage(0, 30, false, true, 2));
    EXPECT_FLOAT_EQ(hero->getCurHP(), 170);
    // The fall ends within 0.55 s and its end lifts lock and protection together.
    runner.stepSeconds(0.55f);
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
    EXPECT_FALSE(hero->getLocked());
    EXPECT_FALSE(hero->getUnHurtable());
}

TEST_F(HeroTest, ADodgedHitShowsNothingAndCostsNothing) {
    // 20 upgrades at 2 percent reach the cap of 40 percent exactly, so roughly two hits in five
    // are dodged.
    giveItem(kItemVoltwingUpdata, 20);
    profile()->setWeaponIndex(1);
    ASSERT_NE(makeHero(), nullptr);
    ASSERT_FLOAT_EQ(hero->getBlockRate(), 0.4f);
    RunReport::shared().reset();
    RunReport::shared().beginLevel(1, 1);
    int landed = 0;
    for (int seed = 1; seed <= 30; ++seed) {
        // The seed is used twice: once to look at the number the dodge will draw, then again so
        // that the hero draws the same one. The test thus knows each outcome in advance.
        engine::Random::seed(seed);
        const bool dodged = engine::Random::nextFloat() < 0.4f;
        landed += dodged ? 0 : 1;
        engine::Random::seed(seed);
        // Puts the hero back to a clean start for each seed. Nothing between the second seeding
        // and the hit may draw a random number, or the prediction would be off by one draw.
        hero->idle();
        hero->setCurHP(200);
        hero->hurtWithDamage(0, 25, false, false, 2);
        // Health, state and movement must all agree with the prediction; a dodged hit changes none
        // of them.
        EXPECT_EQ(hero->getCurHP() == 200, dodged) << seed;
        EXPECT_EQ(hero->getActionState() == ActionStateIdle, dodged) << seed;
        EXPECT_EQ(bodyMovement() == "stand", dodged) << seed;
    }
    // Only the hits that landed count as damage taken.
    ASSERT_GT(landed, 0);
    ASSERT_LT(landed, 30);
    EXPECT_FLOAT_EQ(RunReport::shared().levels().back().heroDamageTaken, 25.f * float(landed));
}

TEST_F(HeroTest, WithoutRiceALethalHitKillsAndTheHeroStaysDown) {
    ASSERT_NE(makeHero(), nullptr);
    // A plain hit without the knock-down flag: death makes him fall all the same, and the health
    // stops at 0 instead of -50.
    EXPECT_TRUE(hero->hurtWithDamage(0, 250, false, false, 2));
    EXPECT_FLOAT_EQ(hero->getCurHP(), 0);
    EXPECT_EQ(hero->getLives(), 0);
    EXPECT_EQ(hero->getActionState(), ActionStateKnockedOut);
    EXPECT_EQ(bodyMovement(), "fall");
    // Long enough for "fall" to complete. Its end lifts an ordinary knock-down but must not bring
    // a dead hero back to idle.
    runner.stepSeconds(1.f);
    EXPECT_EQ(hero->getActionState(), ActionStateKnockedOut);
}

TEST_F(HeroTest, RiceIsEatenAutomaticallyWhenHealthRunsOut) {
    struct Case {
        int rice;
        float damage;
        float hpAfter;
        int riceAfter;
        bool dead;
    };
    // One rice restores 200, and he eats as many as fit whole below the maximum. At -50 there is
    // room for 250, so one is eaten and he stands at 150. At -400 there is room for 600, so three
    // are eaten. If the whole stock cannot bring him above 0, it is kept.
    const Case cases[] = {
        {0, 200, 0, 0, true},     // exactly 0 with nothing to eat
        {1, 250, 150, 0, false},  // 200 - 250 = -50, one rice
        {3, 250, 150, 2, false},  // one fits below the maximum; the others stay
        {3, 600, 200, 0, false},  // -400: all three
        {2, 700, 0, 2, true},     // -500 + 400 is still dead: nothing eaten
        {1, 150, 50, 1, false},   // still alive: nothing eaten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        profile()->setriceNum(c.rice);
        ASSERT_NE(makeHero(), nullptr);
        EXPECT_EQ(hero->hurtWithDamage(0, c.damage, false, false, 2), c.dead);
        EXPECT_FLOAT_EQ(hero->getCurHP(), c.hpAfter);
        EXPECT_EQ(hero->getRiceNum(), c.riceAfter);
        // The profile must follow at once, or a saved game would give the eaten rice back.
        EXPECT_EQ(profile()->getRiceNum(), c.riceAfter);
        hero->removeFromParent();
    }
}

// A bigger hero has room for more than he carries: what he eats or breaks is then his
// whole stock, never more. (At level 1 one rice or stone fills him, so the stock never
// runs short of what fits.)
TEST_F(HeroTest, AutomaticUseNeverSpendsMoreThanTheHeroCarries) {
    struct Case {
        int level;
        int carried;
        bool rice;    // eating rice after a blow, or breaking stones for a cast
        float spend;  // the blow's damage, or the magic used up before a 100 cast
        float after;  // health or magic
        int left;
    };
    // The number used is the smaller of what fits and what he carries. At level 5 a hero at -100
    // has room for 700, so three rice fit: with two he reaches 300, with five he reaches 500 and
    // keeps two.
    const Case cases[] = {
        // level 5: 600 health, 150 magic
        {5, 2, true, 700, 300, 0},     // -100: three would fit, two are carried
        {5, 5, true, 700, 500, 2},     // three fit; two stay
        {5, 1, false, 150, 0, 0},      // empty: two would fit, one is carried
        {5, 4, false, 150, 100, 2},    // two fit; two stay
        {9, 3, true, 1500, 100, 0},    // 1000 health: -500, seven would fit
        {9, 1, false, 190, 0, 0},      // 190 magic, empty: two would fit, one is carried
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.rice ? " rice " : " stones ") << c.carried);
        profile()->setExpLevel(c.level);
        // The stock that is not under test is set to 0, so nothing left from an earlier case can
        // take part.
        profile()->setriceNum(c.rice ? c.carried : 0);
        profile()->setBlueStone(c.rice ? 0 : c.carried);
        ASSERT_NE(makeHero(), nullptr);
        ASSERT_EQ(hero->getExpLevel(), c.level);
        if (c.rice) {
            EXPECT_FALSE(hero->hurtWithDamage(0, c.spend, false, false, 2));
            EXPECT_FLOAT_EQ(hero->getCurHP(), c.after);
            EXPECT_EQ(hero->getRiceNum(), c.left);
            EXPECT_EQ(profile()->getRiceNum(), c.left);
        } else {
            // Uses up all the magic first, 150 at level 5 and 190 at level 9. This is paid from
            // magic alone and touches no stone.
            ASSERT_TRUE(hero->useMagicValue(c.spend));
            // Casting from empty: one stone gives 100 and the cast takes it, leaving 0. With four
            // stones two are broken, since 100 is still below 150, and 200 - 100 leaves 100.
            EXPECT_TRUE(hero->useMagicValue(100));
            EXPECT_FLOAT_EQ(hero->getMagicValue(), c.after);
            EXPECT_EQ(hero->getBlueStoneNum(), c.left);
            EXPECT_EQ(profile()->getBlueStone(), c.left);
        }
        hero->removeFromParent();
    }
}

TEST_F(HeroTest, ReviveGivesFullHealthAndMagic) {
    ASSERT_NE(makeHero(), nullptr);
    ASSERT_TRUE(hero->useMagicValue(100));
    // 500 against 200 health without rice kills him, so the revival starts from a knocked-out hero
    // and not just a hurt one.
    hero->hurtWithDamage(0, 500, false, false, 2);
    hero->revive();
    EXPECT_FLOAT_EQ(hero->getCurHP(), 200);
    EXPECT_FLOAT_EQ(hero->getMagicValue(), 110);
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
    EXPECT_EQ(bodyMovement(), "stand");
}

// ---- magic, experience and pickups ----

TEST_F(HeroTest, MagicIsPaidFromMagicThenFromStones) {
    struct Case {
        float spentBefore;  // magic used up first (of 110)
        int stones;
        float cost;
        bool paid;
        float magicAfter;
        int stonesAfter;
    };
    // A stone adds 100, and they are broken until the maximum is reached or passed. From 30 one is
    // enough: 130 - 50 = 80. From 0 the first gives 100, still below 110, so a second follows: 200
    // - 100 = 100. In the last case one stone cannot cover 150, so the cast fails and the stone is
    // kept.
    const Case cases[] = {
        {80, 2, 50, true, 80, 1},   // 30 magic: one stone
        {70, 1, 50, true, 90, 0},   // 40 magic: one stone
        {70, 0, 50, false, 40, 0},  // 40 magic, no stone
        {110, 3, 100, true, 100, 1},  // empty: two stones fit below the maximum
        {10, 0, 100, true, 0, 0},   // exactly enough magic
        {110, 1, 150, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        profile()->setBlueStone(c.stones);
        ASSERT_NE(makeHero(), nullptr);
        // The preparation never costs more than the 110 he starts with, so the stones are
        // untouched before the cost under test.
        ASSERT_TRUE(hero->useMagicValue(c.spentBefore));
        EXPECT_EQ(hero->useMagicValue(c.cost), c.paid);
        EXPECT_FLOAT_EQ(hero->getMagicValue(), c.magicAfter);
        EXPECT_EQ(hero->getBlueStoneNum(), c.stonesAfter);
        // Refused or paid, the profile must hold the same number of stones as the hero.
        EXPECT_EQ(profile()->getBlueStone(), c.stonesAfter);
        hero->removeFromParent();
    }
}

TEST_F(HeroTest, ExperienceCountsDoubleAndALevelUpDiscardsTheSurplus) {
    ASSERT_NE(makeHero(), nullptr);
    // 75 is counted as 150, which is below the 200 needed for level 2.
    hero->addExp(75);  // 150 of 200
    EXPECT_FLOAT_EQ(hero->getExpValue(), 150);
    EXPECT_EQ(hero->getExpLevel(), 1);
    // 30 counts as 60 and brings him to 210. The new level starts from 0, not from 10.
    hero->addExp(30);  // 210: level 2, the 10 over are lost
    EXPECT_EQ(hero->getExpLevel(), 2);
    EXPECT_FLOAT_EQ(hero->getExpValue(), 0);
    EXPECT_FLOAT_EQ(hero->getMaxHP(), 300);
    EXPECT_FLOAT_EQ(hero->getExpToNextLevel(), 800);
    EXPECT_EQ(profile()->getExpLevel(), 2);
    EXPECT_FLOAT_EQ(profile()->getExpValue(), 0);
    // Health and magic are not refilled by a level-up.
    EXPECT_FLOAT_EQ(hero->getCurHP(), 200);
    EXPECT_FLOAT_EQ(hero->getMagicValue(), 110);
}

TEST_F(HeroTest, AHugeGainStillRaisesOneLevel) {
    ASSERT_NE(makeHero(), nullptr);
    // 200000 after doubling, far more than the 200 and the 800 of the first two levels together.
    // One call still gives one level and drops the rest.
    hero->addExp(100000);
    EXPECT_EQ(hero->getExpLevel(), 2);
    EXPECT_FLOAT_EQ(hero->getExpValue(), 0);
}

TEST_F(HeroTest, TheLevelBonusDoesNotLagBehindALevelUp) {
    ASSERT_NE(makeHero(), nullptr);
    // Exactly 200 after doubling: reaching the threshold is enough, it need not be passed.
    hero->addExp(100);
    ASSERT_EQ(hero->getExpLevel(), 2);
    const int skillDamage = ParamManager::getSkillInfoByTypeAndLever(1, 1)->damage;
    // Both level parts must already use level 2: 2 * 2 + 30 + 2 + 10 = 46 on top of the skill's
    // damage. With the old level it would be 43.
    EXPECT_FLOAT_EQ(hero->getDamageNormal(2), float(skillDamage + 2 * 2 + 30 + 2 + 10));
    EXPECT_FLOAT_EQ(hero->getDamage(), 12);
}

TEST_F(HeroTest, PickupsAreWrittenToTheProfile) {
    ASSERT_NE(makeHero(), nullptr);
    // The report collects for the level begun last, so it is cleared and a level is opened before
    // anything is picked up.
    RunReport::shared().reset();
    RunReport::shared().beginLevel(1, 1);
    // The profile may already hold gold, so the gain is checked against this reading.
    const int gold = profile()->getGoldCoin();
    hero->pickupRice(1);
    hero->pickupRice(2);
    hero->pickupBlueStone(1);
    hero->pickupGoldCoin(35);
    EXPECT_EQ(hero->getRiceNum(), 3);
    EXPECT_EQ(profile()->getRiceNum(), 3);
    EXPECT_EQ(hero->getBlueStoneNum(), 1);
    EXPECT_EQ(profile()->getBlueStone(), 1);
    EXPECT_EQ(profile()->getGoldCoin(), gold + 35);
    EXPECT_EQ(RunReport::shared().levels().back().goldGained, 35);
}

// A tampered save may hold the largest int anywhere; the hero's sums stop there instead
// of overflowing (undefined, and a wrapped negative damage or stock in practice).
TEST_F(HeroTest, TheLargestValuesASaveCanHoldDoNotOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Later suites take the shared profile and inventory as they find them.
    struct Restore {
        // A destructor also runs when a failed ASSERT_ leaves the test early, so the extreme
        // values cannot reach another test.
        ~Restore() {
            engine::Inventory::setShared(std::make_unique<engine::MemoryInventory>());
            profile()->resetUserData();
        }
    } restore;
    // Upgrade counts are multiplied in the damage sums, so the largest int would overflow there
    // first.
    for (const char* item : {kItemReedfangUpdata, kItemVoltwingUpdata, kItemDuskhiltUpdata, kItemEmberorbUpdata}) {
        giveItem(item, kMax);
    }
    profile()->setExpLevel(kMax);
    // Close to the largest float, and far above any threshold: the percentage has to stop at 100.
    profile()->setExpValue(3.0e38f);
    profile()->setriceNum(kMax);
    profile()->setBlueStone(kMax);
    ASSERT_NE(makeHero(), nullptr);
    EXPECT_EQ(hero->getExpLevel(), kMax);
    EXPECT_FLOAT_EQ(hero->getExpPercent(), 100.f);
    for (int sword : {0, 1, 2}) {
        hero->switchWeapon(sword, false);
        // A sum that wrapped round would come out negative or small. Anything above a thousand
        // million shows that it stopped at the top.
        EXPECT_GT(hero->getDamageNormal(0), 1e9f) << sword;
        EXPECT_GT(hero->getDamageCrit(0), 1e9f) << sword;
    }
    EXPECT_GT(hero->getDamageNormal(2), 1e9f);
    hero->pickupRice(5);
    hero->pickupBlueStone(5);
    // The stock was full before the pickup, so adding 5 must leave it as it is.
    EXPECT_EQ(hero->getRiceNum(), kMax);
    EXPECT_EQ(hero->getBlueStoneNum(), kMax);
    // Doubling this gain goes past the range of a float. The level must still not step beyond the
    // largest int.
    hero->addExp(3.0e38f);
    EXPECT_EQ(hero->getExpLevel(), kMax) << "the top level stays the top level";
    EXPECT_EQ(profile()->getExpLevel(), kMax);
}

// ---- sound ----

TEST_F(HeroTest, SoundsPlayOnlyWhileSoundIsSwitchedOn) {
    // The files only have to exist under the names the hero asks for; their content is never
    // decoded by the silent backend.
    std::filesystem::create_directories(dir.path() / "sounds");
    for (const char* f : {"kaelun_attack1.mp3", "kaelun_beaten.mp3", "kaelun_dead.mp3"})
        std::ofstream(dir.path() / "sounds" / f) << "x";
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // The engine takes ownership below, so the test keeps a plain pointer to read the requests. It
    // is valid until the backend is replaced at the end.
    engine::SilentAudioBackend* audio = backend.get();
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    ASSERT_NE(makeHero(), nullptr);
    // Returns the effects requested since the last call and clears the list, so each check sees
    // only its own sounds.
    auto effects = [&] {
        std::vector<std::string> names;
        for (const engine::AudioRequest& r : audio->requests())
            if (r.call == engine::AudioCall::PlayEffect) names.push_back(r.name);
        audio->clearRequests();
        return names;
    };
    Config::switchSoundOn();
    hero->attackNormal();
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/kaelun_attack1.mp3"});
    hero->idle();
    hero->hurtWithDamage(0, 500, false, false, 2);
    // A lethal hit asks for two sounds, and in this order: first the blow, then the death.
    EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/kaelun_beaten.mp3", "sounds/kaelun_dead.mp3"}));

    Config::switchSoundOff();
    // The hero died just above and could not attack. He is revived so that the same actions run
    // again, this time silently.
    hero->revive();
    runner.stepSeconds(1.f);
    hero->attackNormal();
    hero->idle();
    hero->hurtWithDamage(0, 500, false, false, 2);
    EXPECT_TRUE(effects().empty());
    // Takes the test's backend out of the shared engine, so later tests do not send their sounds
    // to it. `audio` must not be used after this.
    engine::AudioEngine::getInstance().setBackend(nullptr);
}

// ---- the frame step ----

TEST_F(HeroTest, EveryFrameSavesHealthAndMagic) {
    ASSERT_NE(makeHero(), nullptr);
    hero->hurtWithDamage(0, 45, false, false, 2);
    hero->useMagicValue(20);
    // Health and magic are stored by the frame step and not by the hit or the cast: 200 - 45 = 155
    // and 110 - 20 = 90.
    hero->update(1.f / 60);
    EXPECT_FLOAT_EQ(profile()->getHealthValue(), 155);
    EXPECT_FLOAT_EQ(profile()->getMagicValue(), 90);
}

TEST_F(HeroTest, TheComboCounterDropsASecondAfterTheLastHit) {
    ASSERT_NE(makeHero(), nullptr);
    hero->setCombo(4);
    // The runner moves the clock and update looks at it. 0.9 s is inside the second; the further
    // 0.15 s makes 1.05 s and drops the counter.
    runner.stepSeconds(0.9f);
    hero->update(1.f / 60);
    EXPECT_EQ(hero->getCombo(), 4);
    runner.stepSeconds(0.15f);
    hero->update(1.f / 60);
    EXPECT_EQ(hero->getCombo(), 0);
}

TEST_F(HeroTest, TheHeroMovesOnlyWhileWalking) {
    ASSERT_NE(makeHero(), nullptr);
    hero->walkWithDirection(Vec2(1, 0));
    hero->update(0.5f);
    // 400 a second for half a second is 200, from 400 to 600. update proposes a position and
    // leaves it to the battlefield to move him.
    EXPECT_EQ(hero->getDesiredPosition(), Vec2(600, 100));
    hero->idle();
    // Puts him back on the starting point, so a velocity left over from walking would show as 600
    // again.
    hero->setPosition(Vec2(400, 100));
    hero->update(0.5f);
    EXPECT_EQ(hero->getDesiredPosition(), Vec2(400, 100));
}

}  // namespace
}  // namespace hero_test

// ---- in a real battle ----

namespace hero_test {
namespace {

using engine::Rect;
using engine::Vec2;

// The point `ahead` points in front of the hero's front edge, `dy` up the screen.
Vec2 inFront(const Player* hero, float ahead, float dy = 0.f) {
    // Follows the facing: for a hero looking left the distance is counted from his left edge and
    // to the left.
    const float side = hero->getFaceLeft() ? -1.f : 1.f;
    return hero->getPosition() + Vec2(side * (hero->getCenterToSides() + ahead), dy);
}

TEST_F(BattleTest, TheHeroStandsOnTheBattlefieldWithHisEffectsOnTheSkillLayer) {
    startBattle();
    EXPECT_EQ(hero->getTheGame(), game);
    // In a battle the effect hangs on the battlefield's skill layer and not on the hero, so it
    // does not move along with him.
    EXPECT_EQ(hero->getSkillArmature()->getParent(), battle->getSkillLayer());
    EXPECT_EQ(hero->getSkillArmature()->getZOrder(), 1);
    EXPECT_FALSE(hero->getSkillArmature()->isVisible());
    EXPECT_GT(hero->getCenterToSides(), 0);
    EXPECT_GT(hero->getCenterToBottom(), 0);
}

TEST_F(BattleTest, OnlyEnemiesInTheHerosLaneAreHit) {
    startBattle();
    struct Case {
        float dy;
        bool hit;
    };
    // The lane is open at 60 on both sides: 59.9 is still hit, exactly 60 is not.
    const Case cases[] = {{0, true}, {59, true}, {-59, true}, {59.9f, true}, {60, false}, {-60, false}, {75, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        hero->idle();
        // Each blow lunges forward, so he is put back to the same spot before the next case.
        hero->setPosition(Vec2(600, 100));
        // Longer than the combo window of 0.8 s, which restarts the combo. Another step would
        // bring another reach and spoil the comparison.
        runner.stepSeconds(0.9f);  // a fresh combo: step 1 every time
        Enemy* e = placeEnemy(0, inFront(hero, 40, c.dy));
        game->onClickAttackNormal();
        ASSERT_EQ(hero->getAttackStep(), 1);
        // The boxes meet in every case: the lane alone decides.
        ASSERT_TRUE(hero->getAttackBox().actual.intersectsRect(e->getHitbox().actual));
        EXPECT_FLOAT_EQ(lost(e), c.hit ? hero->getDamageNormal(0) : 0.f);
    }
}

TEST_F(BattleTest, AnEnemyOutsideTheReachIsNotHit) {
    startBattle();
    // Step 1 reaches 130 past the front edge, so an enemy at 400 is well outside although he
    // stands in the lane.
    Enemy* e = placeEnemy(0, inFront(hero, 400));
    game->onClickAttackNormal();
    EXPECT_FLOAT_EQ(lost(e), 0.f);
}

TEST_F(BattleTest, FacingLeftTheHeroHitsWhatIsOnHisLeft) {
    startBattle();
    hero->setFaceLeft(true);
    // Stands on the hero's left, the side he now faces, and so must be hit. The other one stands
    // the same distance to his right.
    Enemy* behind = placeEnemy(0, inFront(hero, 40));
    Enemy* front = enemyCount() > 1 ? placeEnemy(1, hero->getPosition() + Vec2(hero->getCenterToSides() + 40, 0)) : nullptr;
    game->onClickAttackNormal();
    EXPECT_GT(lost(behind), 0.f);
    if (front) {
        EXPECT_FLOAT_EQ(lost(front), 0.f);
    }
}

TEST_F(BattleTest, OnlyTheFourthStepKnocksDownThroughABlock) {
    startBattle();
    const float damage = hero->getDamageNormal(0);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        // Placed anew for each step, because the lunges carry the hero forward and each step has
        // its own reach.
        Enemy* e = placeEnemy(0, inFront(hero, 30), 1.0f);  // blocks every blow it can
        nextDrawIsCritical(false);
        game->onClickAttackNormal();
        ASSERT_EQ(hero->getAttackStep(), step);
        // Steps 1 to 3 are blocked and cost nothing. The knock-down of step 4 goes through with
        // the full normal damage.
        EXPECT_FLOAT_EQ(lost(e), step == 4 ? damage : 0.f);
        // Past the swing but inside the window, so the next round plays the following step.
        runner.stepSeconds(0.6f);
    }
}

TEST_F(BattleTest, ACriticalBlowLandsOnceWithCriticalDamage) {
    startBattle();
    Enemy* e = placeEnemy(0, inFront(hero, 30));
    game->onClickAttackNormal();
    const float afterFirst = lost(e);
    runner.stepSeconds(0.6f);
    // Placing the enemy again also starts his loss from zero, so the first blow is not part of the
    // sum checked below.
    placeEnemy(0, inFront(hero, 30));
    nextDrawIsCritical(true);
    game->onClickAttackNormal();
    ASSERT_EQ(bodyMovement(), "attack-5");
    // Launched by the critical test, the enemy is not struck again by the step's own test.
    EXPECT_FLOAT_EQ(lost(e), hero->getDamageCrit(0));
    EXPECT_GT(afterFirst, 0.f);
}

TEST_F(BattleTest, TheComboCountsEveryEnemyHitWhileHitsFollowWithinASecond) {
    startBattle();
    ASSERT_GE(enemyCount(), 2u);
    auto swing = [&] {
        // The two enemies stand at different distances but both within reach, so one swing counts
        // two hits.
        placeEnemy(0, inFront(hero, 20));
        placeEnemy(1, inFront(hero, 60, 10));
        nextDrawIsCritical(false);
        game->onClickAttackNormal();
    };
    swing();
    EXPECT_EQ(hero->getCombo(), 1);  // the first hit counts 0, the second in the same swing 1
    runner.stepSeconds(0.6f);
    swing();
    // The counter goes on across swings: 0 and 1 in the first, 2 and 3 in the second, as only 0.6
    // s lie between them.
    EXPECT_EQ(hero->getCombo(), 3);
    runner.stepSeconds(1.2f);
    swing();
    EXPECT_EQ(hero->getCombo(), 1);  // a pause of more than a second starts over
}

TEST_F(BattleTest, AHitOnTheHeroIsShownAndCounted) {
    startBattle();
    RunReport::shared().reset();
    RunReport::shared().beginLevel(1, 1);
    EXPECT_FALSE(hero->hurtWithDamage(0, 30, false, false, 0));
    EXPECT_FLOAT_EQ(hero->getCurHP(), hero->getMaxHP() - 30);
    EXPECT_EQ(bodyMovement(), "beaten");
    // The report has to show what the hero lost, 30, the same amount that is missing from his
    // health.
    EXPECT_FLOAT_EQ(RunReport::shared().levels().back().heroDamageTaken, 30);
}

TEST_F(BattleTest, VitalsCarryOverFromTheLevelBeforeButNotIntoAScene) {
    struct Case {
        int level;
        float hp, magic;
    };
    // The saved 123 and 45 are ignored in level 1, where he starts with full health and magic, and
    // taken over in level 2.
    const Case cases[] = {{1, 200, 110}, {2, 123, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Written again for each case, because the hero's frame step stores his own values over
        // them during a battle.
        profile()->setHealthValue(123);
        profile()->setMagicValue(45);
        startBattle(1, c.level, 0.f);
        EXPECT_FLOAT_EQ(hero->getCurHP(), c.hp);
        EXPECT_FLOAT_EQ(hero->getMagicValue(), c.magic);
    }
}

}  // namespace
}  // namespace hero_test
