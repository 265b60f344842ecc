// The hero's skills, swords and guardian form, on his own (no battlefield).

#include <string>
#include <utility>
#include <vector>

#include "PlayerTestFixture.h"

namespace hero_test {
namespace {

using engine::Rect;
using engine::Vec2;

// Helpers that bring a hero to a known magic, stone count or form before a test acts on him. The
// ASSERT macros inside them return from the helper only, which is why the helpers return void; the
// calling test itself runs on.
class SkillsTest : public HeroTest {
protected:
    // A hero with `magic` of his 110 left and `stones` magic stones.
    void makeHeroWith(float magic, int stones) {
        // The hero reads his stones from the profile when he is made, so they must be stored
        // first.
        profile()->setBlueStone(stones);
        ASSERT_NE(makeHero(), nullptr);
        // The wanted magic is reached by spending the rest: for 40 of 110 this uses up 70. No
        // stone is touched, because he starts full and the cost never exceeds what he has.
        ASSERT_TRUE(hero->useMagicValue(hero->getMaxMagic() - magic));
    }
    // Steps frames and runs the hero's frame step with them, as the battlefield does.
    void liveFor(float seconds) {
        // Adding a half rounds to the nearest frame instead of cutting off, so 0.6 s gives 36
        // frames even if the float product falls just short.
        const int frames = int(seconds * 60.f + 0.5f);
        // The loop also stops as soon as the form ends, so a caller may ask for more time than the
        // form has left.
        for (int i = 0; i < frames && hero->isInAegorForm(); ++i) {
            runner.step(1);
            hero->update(1.f / 60);
        }
    }
    // `level` is the number of upgrades added to those already in the inventory. It has to be
    // given before the form is entered. The hero comes out unlocked, in the form, with 10 of his
    // 110 magic left.
    void enterGuardianForm(int level) {
        giveItem(kItemAegorUpdata, level);
        makeHeroWith(110, 0);
        hero->switchBody();
        ASSERT_TRUE(hero->isInAegorForm());
        // The two movements take 0.4 s together; the extra 0.05 s lets the second one complete and
        // release the lock.
        runner.stepSeconds(0.45f);  // "aegor-eye" then "change" (0.2 s each)
        ASSERT_FALSE(hero->getLocked());
    }
};

// ---- without enough magic ----

// A skill the hero cannot pay for (and no stone to pay with) is refused and leaves him
// as he was: his magic, his stance, his body and no skill picture.
struct WithoutMagic {
    const char* name;
    float magic;  // of his 110
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*tryIt)(Player*);
};

// Adding the parameter interface to SkillsTest, which is already a test fixture, gives the
// parameterised test the same helpers as the others.
class WithoutMagicTest : public SkillsTest, public testing::WithParamInterface<WithoutMagic> {};

TEST_P(WithoutMagicTest, TheSkillIsRefusedAndChangesNothing) {
    const WithoutMagic& c = GetParam();
    // With no stones the magic cannot be topped up, so the cost has to be met from `c.magic`
    // alone.
    makeHeroWith(c.magic, 0);
    EXPECT_FALSE(c.tryIt(hero));
    EXPECT_FLOAT_EQ(hero->getMagicValue(), c.magic);
    EXPECT_FALSE(hero->isInAegorForm());
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
    EXPECT_FALSE(hero->getLocked());
    EXPECT_EQ(bodyMovement(), "stand");
    EXPECT_FALSE(hero->getSkillArmature()->isVisible());
}

// Each row holds less magic than its skill costs: 40 against 50, 99 against 100 (one short) and 60
// against 100. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Skills, WithoutMagicTest,
    testing::Values(WithoutMagic{"Fireball", 40, [](Player* p) { return p->skillEmberorbshu(); }},
                    WithoutMagic{"BlackFlame", 99, [](Player* p) { return p->skillSolbrand(); }},
                    WithoutMagic{"GuardianForm", 60,
                                 [](Player* p) {
                                     // The switch is judged by its effect: a refused one leaves
                                     // the hero out of the form, which gives the false that the
                                     // test expects.
                                     p->switchBody();
                                     return p->isInAegorForm();
                                 }}),
    [](const testing::TestParamInfo<WithoutMagic>& row) { return std::string(row.param.name); });

// ---- fireball ----

TEST_F(SkillsTest, FireballUsesAStoneWhenMagicRunsShort) {
    makeHeroWith(40, 1);
    EXPECT_TRUE(hero->skillEmberorbshu());
    // The skill costs 50 and a stone is worth 100 magic: 40 + 100 - 50 = 90.
    EXPECT_FLOAT_EQ(hero->getMagicValue(), 90);
    EXPECT_EQ(hero->getBlueStoneNum(), 0);
}

TEST_F(SkillsTest, FireballLocksAndProtectsUntilItsMovementEnds) {
    makeHeroWith(110, 0);
    ASSERT_TRUE(hero->skillEmberorbshu());
    EXPECT_EQ(hero->getActionState(), ActionStateAttack);
    EXPECT_TRUE(hero->getLocked());
    EXPECT_TRUE(hero->getUnHurtable());
    // The cast replaces the usual box, 80 wide, with one 600 wide that starts at the same x of 40.
    EXPECT_EQ(hero->getAttackBox().relative, Rect(40, -30, 600, 50));
    // The hit must be refused outright: the call returns false and the health in the next check is
    // still the full 200.
    EXPECT_FALSE(hero->hurtWithDamage(0, 50, false, true, 2));
    EXPECT_FLOAT_EQ(hero->getCurHP(), 200);
    runner.stepSeconds(1.05f);  // "penhuo2" is 1 s
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
    EXPECT_FALSE(hero->getLocked());
    EXPECT_FALSE(hero->getUnHurtable());
}

TEST_F(SkillsTest, TheLargeFireballComesWithItsThirdLevel) {
    struct Case {
        int upgrades;
        const char* movement;
    };
    // One upgrade still gives the small fireball; the large one begins at two upgrades, which is
    // skill level 3, and stays for higher levels.
    const Case cases[] = {{0, "penhuo2"}, {1, "penhuo2"}, {2, "penhuo20"}, {4, "penhuo20"}};
    int given = 0;
    for (const Case& c : cases) {
        // The inventory adds up what it is given, so each row gives only the difference: 0, 1, 1
        // and 2 upgrades make totals of 0, 1, 2 and 4.
        giveItem(kItemEmberorbUpdata, c.upgrades - given);
        given = c.upgrades;
        makeHeroWith(110, 0);
        hero->skillEmberorbshu();
        EXPECT_EQ(bodyMovement(), c.movement) << c.upgrades;
        // This row's hero leaves the scene before the next row makes another.
        hero->removeFromParent();
    }
}

// ---- black flame ----

TEST_F(SkillsTest, BlackFlameCostsAHundredAndShowsItsFullScreenEffect) {
    // Exactly 100 magic is the boundary: it is enough, and leaves 0 without needing a stone.
    makeHeroWith(100, 0);
    EXPECT_TRUE(hero->skillSolbrand());
    EXPECT_FLOAT_EQ(hero->getMagicValue(), 0);
    EXPECT_TRUE(hero->getSkillArmature()->isVisible());
    EXPECT_EQ(skillMovement(), "solbrand-eye");
    EXPECT_TRUE(hero->getLocked());
    EXPECT_TRUE(hero->getUnHurtable());
    runner.stepSeconds(0.25f);  // "solbrand-eye" is 0.2 s
    // The end of the effect on the skill armature, not of a body movement, hides the picture,
    // returns him to idle and releases the lock.
    EXPECT_FALSE(hero->getSkillArmature()->isVisible());
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
    EXPECT_FALSE(hero->getLocked());
}

// ---- guardian form ----

TEST_F(SkillsTest, EnteringTheFormCostsAHundredAndPlaysTheChange) {
    struct Case {
        int level;
        const char* change;
        const char* stand;
        const char* walk;
    };
    // Form levels count from 0 but the movement names from 1, so level 0 plays "change1",
    // "aegor-stand1" and "aegor-walk1".
    const Case cases[] = {{0, "change1", "aegor-stand1", "aegor-walk1"},
                          {1, "change2", "aegor-stand2", "aegor-walk2"},
                          {2, "change3", "aegor-stand3", "aegor-walk3"}};
    int given = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        giveItem(kItemAegorUpdata, c.level - given);
        given = c.level;
        makeHeroWith(110, 0);
        hero->switchBody();
        // The cost of 100 is taken at once, when the form is entered: 110 - 100 = 10.
        EXPECT_FLOAT_EQ(hero->getMagicValue(), 10);
        EXPECT_TRUE(hero->isInAegorForm());
        EXPECT_EQ(hero->getAegorLevel(), c.level);
        EXPECT_FLOAT_EQ(hero->getAegorHPPercent(), 100);
        EXPECT_TRUE(hero->getLocked());
        EXPECT_TRUE(hero->getSkillArmature()->isVisible());
        EXPECT_EQ(skillMovement(), "aegor-eye");
        // The opening has two stages of 0.2 s: the eye on the skill armature, then the change on
        // the body. At 0.25 s the first is over and the second is running, and the lock has to
        // hold across both.
        runner.stepSeconds(0.25f);
        EXPECT_FALSE(hero->getSkillArmature()->isVisible());
        EXPECT_EQ(bodyMovement(), c.change);
        EXPECT_TRUE(hero->getLocked());
        runner.stepSeconds(0.2f);
        EXPECT_EQ(bodyMovement(), c.stand);
        EXPECT_FALSE(hero->getLocked());
        // The protection of the opening ends with it at levels 0 and 1; at level 2 the guardian
        // stays unhurtable for as long as the form lasts.
        EXPECT_EQ(hero->getUnHurtable(), c.level == 2);
        hero->walkWithDirection(Vec2(1, 0));
        EXPECT_EQ(bodyMovement(), c.walk);
        hero->removeFromParent();
    }
}

TEST_F(SkillsTest, LeavingTheFormIsFree) {
    enterGuardianForm(0);
    // Only 10 magic is left here, far below the cost of entering, so a switch back that asked for
    // payment would be refused and the form would not end.
    const float magic = hero->getMagicValue();
    hero->switchBody();
    EXPECT_FALSE(hero->isInAegorForm());
    EXPECT_FLOAT_EQ(hero->getMagicValue(), magic);
    EXPECT_EQ(bodyMovement(), "stand");
    EXPECT_FALSE(hero->getUnHurtable());
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
}

TEST_F(SkillsTest, LeavingWhileTheOpeningPlaysStaysHuman) {
    // The battlefield ends the form when a level is left, locked or not.
    makeHeroWith(110, 0);
    hero->switchBody();
    hero->switchBody();
    // Half a second is longer than both stages of the opening, so a completion still waiting from
    // the first switch would have come by now and put the guardian's body back.
    runner.stepSeconds(0.5f);
    EXPECT_FALSE(hero->isInAegorForm());
    EXPECT_EQ(bodyMovement(), "stand");
    EXPECT_FALSE(hero->getSkillArmature()->isVisible());
    EXPECT_FALSE(hero->getLocked());
}

TEST_F(SkillsTest, AGuardianHitDrainsTheGuardianOnly) {
    struct Case {
        int level;
        float aegorHPLost;
        const char* movement;
    };
    // At level 2 the hit takes nothing and does not interrupt the standing movement; below that it
    // costs its full 50 and plays the hurt movement of the level.
    const Case cases[] = {{0, 50, "aegor-hurt1"}, {1, 50, "aegor-hurt2"}, {2, 0, "aegor-stand3"}};
    int given = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        giveItem(kItemAegorUpdata, c.level - given);
        given = c.level;
        makeHeroWith(110, 0);
        hero->switchBody();
        runner.stepSeconds(0.45f);
        const Vec2 at = hero->getPosition();
        // The health is read right before the hit and only the difference is checked, so what the
        // form drained earlier does not count.
        const float before = hero->getCurAegorHP();
        // Not even a knock-down can be dodged, flinched or knock him back.
        EXPECT_FALSE(hero->hurtWithDamage(0, 50, true, true, 0));
        EXPECT_FLOAT_EQ(before - hero->getCurAegorHP(), c.aegorHPLost);
        EXPECT_FLOAT_EQ(hero->getCurHP(), 200);
        EXPECT_EQ(hero->getActionState(), ActionStateIdle);
        EXPECT_FALSE(hero->getFaceLeft());
        EXPECT_FALSE(hero->getLocked());
        EXPECT_EQ(bodyMovement(), c.movement);
        // A knock-back would move him over several frames, so the position is compared only after
        // some time has passed.
        runner.stepSeconds(0.3f);
        EXPECT_EQ(hero->getPosition(), at);
        hero->removeFromParent();
    }
}

TEST_F(SkillsTest, TheFormEndsWhenItsHealthHasDrained) {
    // Level 2 takes no damage at all, yet 400 health at 20 a second lasts 20 s.
    enterGuardianForm(2);
    // The damage is far above the guardian's 400 health, so if it counted at all the form would
    // end long before the 20 seconds.
    hero->hurtWithDamage(0, 1000, false, true, 2);
    // 19.5 s drain 390 of the 400 health. The 0.6 s that follow drain 12 more, which is past the
    // 10 left.
    liveFor(19.5f);
    EXPECT_TRUE(hero->isInAegorForm());
    liveFor(0.6f);
    EXPECT_FALSE(hero->isInAegorForm());
    EXPECT_EQ(bodyMovement(), "stand");
    EXPECT_FALSE(hero->getUnHurtable());
}

TEST_F(SkillsTest, ABiggerHeroKeepsTheFormLonger) {
    // The level must be stored before the hero is made, since he takes his health from it then. At
    // 20 a second, 29.5 s use 590 of the 600 and the next 0.6 s use up the rest.
    profile()->setExpLevel(2);  // 300 health, 600 as a guardian: 30 s
    enterGuardianForm(0);
    liveFor(29.5f);
    EXPECT_TRUE(hero->isInAegorForm());
    liveFor(0.6f);
    EXPECT_FALSE(hero->isInAegorForm());
}

TEST_F(SkillsTest, AKnockoutInTheFormEndsTheFormInstead) {
    enterGuardianForm(0);
    // The form takes the knockout in the hero's place: he drops back to human with his life and
    // his full health of 200.
    hero->knockout();
    EXPECT_FALSE(hero->isInAegorForm());
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
    EXPECT_EQ(hero->getLives(), 1);
    EXPECT_FLOAT_EQ(hero->getCurHP(), 200);
}

TEST_F(SkillsTest, TheGuardianSwingsWithItsOwnMovementAndReach) {
    struct Case {
        int level;
        const char* movement;
        float width;
    };
    // Only the width of the reach grows with the level; the box keeps its offset and height.
    const Case cases[] = {{0, "aegor-attack1", 400}, {1, "aegor-attack2", 530}, {2, "aegor-attack3", 700}};
    int given = 0;
    for (const Case& c : cases) {
        giveItem(kItemAegorUpdata, c.level - given);
        given = c.level;
        makeHeroWith(110, 0);
        hero->switchBody();
        runner.stepSeconds(0.45f);
        const float x = hero->getPositionX();
        hero->attackNormal();
        EXPECT_EQ(bodyMovement(), c.movement);
        EXPECT_EQ(hero->getActionState(), ActionStateAttack);
        EXPECT_EQ(hero->getAttackBox().relative, Rect(40, -30, c.width, 50));
        EXPECT_EQ(hero->getAttackStep(), 1);  // the guardian does not advance the combo
        runner.stepSeconds(0.3f);
        EXPECT_FLOAT_EQ(hero->getPositionX(), x);  // nor lunge
        // With the 0.3 s above this makes 1.3 s, just past the end of the swing.
        runner.stepSeconds(1.0f);  // the swing is 1.2 s
        EXPECT_EQ(hero->getActionState(), ActionStateIdle);
        hero->removeFromParent();
    }
}

TEST_F(SkillsTest, GuardianDamageAndDodgeFollowTheFormLevel) {
    // Each voltwing upgrade is worth 2 percent of dodge, so two of them give the 4 checked below.
    giveItem(kItemVoltwingUpdata, 2);
    struct Case {
        int level;
        float factor;
    };
    const Case cases[] = {{0, 1.f}, {1, 0.75f}, {2, 0.75f}};
    int given = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        giveItem(kItemAegorUpdata, c.level - given);
        given = c.level;
        profile()->setWeaponIndex(1);
        makeHeroWith(110, 0);
        // Both damages are read before the switch so that the form's factor can be checked against
        // the same hero and sword.
        const float normal = hero->getDamageNormal(0);
        const float crit = hero->getDamageCrit(0);
        ASSERT_EQ(hero->getDodge(), 4);
        hero->switchBody();
        // The factor of 0.75 at levels 1 and 2 applies to normal damage only; critical damage is
        // the same in and out of the form.
        EXPECT_FLOAT_EQ(hero->getDamageNormal(0), normal * c.factor);
        EXPECT_FLOAT_EQ(hero->getDamageCrit(0), crit);
        EXPECT_EQ(hero->getDodge(), 40);
        // The chance in use is only recomputed when a sword is equipped.
        EXPECT_FLOAT_EQ(hero->getBlockRate(), 0.04f);
        // There is no sword 5, so this call changes no sword and only turns the present dodge of
        // 40 into a chance of 0.4.
        hero->switchWeapon(5, true);
        EXPECT_FLOAT_EQ(hero->getBlockRate(), 0.4f);
        hero->removeFromParent();
    }
}

// Whatever happened in the form, the hero comes out of it with his sword's dodge, not the
// guardian's: a level gained there, or a sword equipped on the character screen.
TEST_F(SkillsTest, LeavingTheFormGivesBackTheSwordsDodge) {
    giveItem(kItemVoltwingUpdata, 3);
    struct Case {
        const char* what;
        int sword;
        // The change made while he is a guardian. Both kinds recompute his statistics, which must
        // not leave the guardian's dodge of 40 behind.
        void (*inTheForm)(Player*);
        int swordAfter;
        int dodgeAfter;  // voltwing at level 3: 6; reedfang never dodges
    };
    const Case cases[] = {
        {"a level-up", 0, [](Player* h) { h->addExp(h->getExpToNextLevel()); }, 0, 0},
        {"a level-up", 1, [](Player* h) { h->addExp(h->getExpToNextLevel()); }, 1, 6},
        {"a sword equipped", 1, [](Player* h) { h->switchWeapon(0, false); }, 0, 0},
        {"a sword equipped", 0, [](Player* h) { h->switchWeapon(1, false); }, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " with sword " + std::to_string(c.sword));
        profile()->setWeaponIndex(c.sword);
        enterGuardianForm(0);
        // Read afresh in each row, because a level-up is written to the profile and the next hero
        // starts from it.
        const int level = hero->getExpLevel();
        c.inTheForm(hero);
        ASSERT_EQ(hero->getWeaponIndex(), c.swordAfter);
        hero->switchBody();
        ASSERT_FALSE(hero->isInAegorForm());
        // At least, not more than: the rows that only change the sword gain no level.
        EXPECT_GE(hero->getExpLevel(), level);
        EXPECT_EQ(hero->getDodge(), c.dodgeAfter);
        // The dodge and the chance derived from it are kept separately, so both have to return to
        // the sword's value: 6 and 0.06 for voltwing.
        EXPECT_FLOAT_EQ(hero->getBlockRate(), c.dodgeAfter / 100.f);
        hero->removeFromParent();
    }
}

// ---- swords ----

TEST_F(SkillsTest, EquippingASwordShowsItOnTheWeaponBones) {
    ASSERT_NE(makeHero(), nullptr);
    engine::Armature* body = hero->getBodyArmature();
    // Each weapon bone carries an armature of its own whose movements are the swords in order, so
    // its current movement index is the sword shown.
    auto shown = [&](const char* bone) {
        return body->getBone(bone)->getChildArmature()->getAnimation()->getCurrentMovementIndex();
    };
    // Starting with sword 2 makes every switch a real change, since a new hero carries sword 0.
    for (int sword : {2, 1, 0}) {
        hero->switchWeapon(sword, false);
        EXPECT_EQ(hero->getWeaponIndex(), sword);
        EXPECT_EQ(profile()->getWeaponIndex(), sword);
        // Sword indexes count from 0 and the ids in the weapon data from 1.
        EXPECT_EQ(hero->getWenponInfo().id, sword + 1);
        EXPECT_EQ(shown("weapons"), sword);
        EXPECT_EQ(shown("weapons-light1"), sword);
        EXPECT_EQ(shown("weapons-light9"), sword);
        EXPECT_EQ(bodyMovement(), "stand");  // no equip movement
    }
    // There is no eighth light: a bone of that name is left alone.
    hero->switchWeapon(2, false);
    // The loop ended on sword 0 and the call above equips 2, so an index of 2 here could only come
    // from that call.
    EXPECT_NE(shown("weapons-light8"), 2);
}

TEST_F(SkillsTest, TheSwordButtonCyclesAndEquips) {
    ASSERT_NE(makeHero(), nullptr);
    // The button steps from 0 to 1 and 2 and then wraps to 0; the last 1 shows that the cycle goes
    // on.
    for (int expected : {1, 2, 0, 1}) {
        hero->switchWeapon();
        EXPECT_EQ(hero->getWeaponIndex(), expected);
        EXPECT_EQ(bodyMovement(), "equip");
        runner.stepSeconds(0.25f);
        EXPECT_EQ(bodyMovement(), "stand");
    }
}

TEST_F(SkillsTest, TheSwordButtonChangesDamageAndDodgeAtOnce) {
    giveItem(kItemDuskhiltUpdata, 4);
    profile()->setWeaponIndex(1);
    ASSERT_NE(makeHero(), nullptr);
    hero->switchWeapon();
    EXPECT_EQ(hero->getWeaponIndex(), 2);
    // Duskhilt's base of 100, 30 for each of four upgrades, the hero's level of 1 and a fixed 10
    // make 231.
    EXPECT_FLOAT_EQ(hero->getDamageNormal(0), 100 + 120 + 1 + 10);
    // Duskhilt gives 5 percent for each upgrade, so four make 0.2; voltwing without upgrades gave
    // 0.
    EXPECT_FLOAT_EQ(hero->getBlockRate(), 0.2f);
}

TEST_F(SkillsTest, TheSwordButtonIsRefusedInTheForm) {
    enterGuardianForm(0);
    const int sword = hero->getWeaponIndex();
    hero->switchWeapon();
    EXPECT_EQ(hero->getWeaponIndex(), sword);
    EXPECT_EQ(bodyMovement(), "aegor-stand1");
}

TEST_F(SkillsTest, AnUnknownSwordOnlyRecomputesTheDodge) {
    ASSERT_NE(makeHero(), nullptr);
    hero->switchWeapon(1, false);
    // No sword gives 0.9, since the dodge stops at 40 percent, so the 0 found below proves that
    // the chance was recomputed.
    hero->setBlockRate(0.9f);
    hero->switchWeapon(5, true);
    EXPECT_EQ(hero->getWeaponIndex(), 1);
    EXPECT_EQ(profile()->getWeaponIndex(), 1);
    EXPECT_EQ(bodyMovement(), "stand");
    EXPECT_FLOAT_EQ(hero->getBlockRate(), 0.f);
    hero->switchWeapon(-1, true);
    EXPECT_EQ(hero->getWeaponIndex(), 1);
}

}  // namespace
}  // namespace hero_test

// ---- in a real battle ----

namespace hero_test {
namespace {

using engine::Vec2;

// A point `d` beyond the hero's right edge, measured from his centre plus half his width. It
// always counts to the right, so it is in front of him only while he faces right.
Vec2 ahead(const Player* hero, float d, float dy = 0.f) {
    return hero->getPosition() + Vec2(hero->getCenterToSides() + d, dy);
}

TEST_F(BattleTest, TheFireballBurnsTheStripInFrontHalfASecondIntoTheCast) {
    startBattle();
    ASSERT_GE(enemyCount(), 2u);
    Enemy* far = placeEnemy(0, ahead(hero, 550), 1.0f);  // knock-down: a block does not help
    // 60 beyond his left edge, closer to him than the other enemy but on the wrong side of the
    // strip.
    Enemy* behind = placeEnemy(1, hero->getPosition() - Vec2(hero->getCenterToSides() + 60, 0));
    ASSERT_TRUE(game->onClickSkillEmberorbshu());
    // The checks at 0.4 s and 0.6 s enclose the strike at half a second.
    runner.stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(lost(far), 0.f);
    runner.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(lost(far), hero->getDamageNormal(2));
    EXPECT_FLOAT_EQ(lost(behind), 0.f);
    // Locked through the cast: buttons do nothing until the movement ends.
    EXPECT_FALSE(game->onClickSkillEmberorbshu());
}

TEST_F(BattleTest, TheBlackFlameStrikesEveryLivingEnemyWherever) {
    startBattle();
    ASSERT_GE(enemyCount(), 2u);
    // Close to the right end of the map, so distance from the hero is plainly no limit.
    Enemy* far = placeEnemy(0, Vec2(float(TILEMAP_WIDTH) - 50, 60), 1.0f);
    Enemy* dying = placeEnemy(1, ahead(hero, 20));
    // An enemy without lives must be passed over although he stands only 20 in front of the hero.
    dying->setLives(0);
    ASSERT_TRUE(game->onClickSkillSolbrand());
    EXPECT_FLOAT_EQ(lost(far), 0.f);  // only once the full-screen effect has played
    runner.stepSeconds(1.6f);         // "solbrand-eye" is 1.5 s
    // The skill's own damage, 4 for each hero level and a fixed 50; at level 1 the last two add
    // 54.
    const float damage = float(ParamManager::getSkillInfoByTypeAndLever(2, 1)->damage + 4 * hero->getExpLevel() + 50);
    EXPECT_FLOAT_EQ(lost(far), damage);
    EXPECT_FLOAT_EQ(lost(dying), 0.f);
    EXPECT_FALSE(hero->getSkillArmature()->isVisible());
    EXPECT_FALSE(hero->getLocked());
}

TEST_F(BattleTest, TheGuardianSwingHitsAtItsOwnTimes) {
    struct Case {
        int level;
        std::vector<std::pair<float, int>> hitsBy;  // seconds after the tap, hits landed by then
    };
    const Case cases[] = {
        {0, {{0.15f, 0}, {0.25f, 1}, {0.35f, 1}, {0.45f, 2}}},
        {1, {{0.35f, 0}, {0.45f, 1}, {0.6f, 2}, {0.75f, 3}, {0.9f, 4}}},
        {2, {{0.25f, 0}, {0.35f, 1}, {0.5f, 2}, {0.65f, 3}, {0.8f, 4}}},
    };
    int given = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Given before the battle starts, and again only as the difference to the row before.
        engine::Inventory::shared().giveItem(kItemAegorUpdata, c.level - given);
        given = c.level;
        startBattle();
        game->onClickAegorwand();
        ASSERT_TRUE(hero->isInAegorForm());
        runner.stepSeconds(2.5f);  // "aegor-eye" then the change, 1.2 s each
        ASSERT_FALSE(hero->getLocked());
        Enemy* e = placeEnemy(0, ahead(hero, 150));
        // Read once he is in the form, because at levels 1 and 2 the guardian's normal damage is
        // 0.75 of the hero's.
        const float perHit = hero->getDamageNormal(0);
        game->onClickAttackNormal();
        float t = 0.f;
        for (const auto& [at, hits] : c.hitsBy) {
            // The times in the table count from the tap, so only the gap to the last check is
            // stepped: from 0.15 to 0.25 that is 0.1 s. The hits are totals as well.
            runner.stepSeconds(at - t);
            t = at;
            EXPECT_FLOAT_EQ(lost(e), perHit * float(hits)) << at;
        }
    }
}

TEST_F(BattleTest, InTheTutorialTheGuardianNeverTiresAndTheFireballIsLarge) {
    startBattle(0, 1);
    // The tutorial uses the fireball of skill level 5 although no upgrade was given here.
    EXPECT_EQ(hero->getDamageNormal(2),
              float(ParamManager::getSkillInfoByTypeAndLever(1, 5)->damage + 2 * hero->getExpLevel() + 30 +
                    hero->getExpLevel() + 10));
    ASSERT_TRUE(hero->skillEmberorbshu());
    EXPECT_EQ(bodyMovement(), "penhuo20");
    runner.stepSeconds(1.1f);
    hero->revive();
    hero->switchBody();
    ASSERT_TRUE(hero->isInAegorForm());
    // 25 s at 20 a second drain 500, more than the 400 he has. The hero's own frame step is called
    // directly, without running the scene.
    for (int i = 0; i < 60 * 25; ++i) hero->update(1.f / 60);  // longer than 400 / 20 s
    EXPECT_TRUE(hero->isInAegorForm());
    // The health does drain and falls below zero; only the end of the form is held back.
    EXPECT_LT(hero->getCurAegorHP(), 0.f);
}

}  // namespace
}  // namespace hero_test
