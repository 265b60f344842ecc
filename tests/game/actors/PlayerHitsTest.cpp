// The hero taking hits: flinching, knock-downs, dodges, the knock-out, rice eaten when
// health runs out, and the revival.

#include "PlayerTestFixture.h"
#include "app/RunReport.h"

namespace hero_test {
namespace {

// ---- on his own ----

TEST_F(HeroTest, AnOrdinaryHitFlinchesAndKnocksBack) {
    ASSERT_NE(makeHero(), nullptr);
    EXPECT_FALSE(hero->hurtWithDamage(1, 30, false, false, 0));
    EXPECT_FLOAT_EQ(hero->getCurHP(), 170);
    EXPECT_EQ(hero->getActionState(), ActionStateHurt);
    EXPECT_EQ(bodyMovement(), "beaten");
    EXPECT_TRUE(hero->getFaceLeft());  // turned towards an attacker looking right
    EXPECT_FALSE(hero->getLocked());
    runner.stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 440);  // pushed back, away from his new facing
    runner.stepSeconds(0.2f);
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);  // "beaten" is 0.3 s
}

TEST_F(HeroTest, AKnockDownLocksAndProtectsUntilTheFallEnds) {
    ASSERT_NE(makeHero(), nullptr);
    hero->hurtWithDamage(0, 30, false, true, 2);
    EXPECT_EQ(bodyMovement(), "fall");
    EXPECT_TRUE(hero->getLocked());
    EXPECT_TRUE(hero->getUnHurtable());
    EXPECT_FALSE(hero->hurtWithDamage(0, 30, false, true, 2));
    EXPECT_FLOAT_EQ(hero->getCurHP(), 170);
    runner.stepSeconds(0.55f);
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
    EXPECT_FALSE(hero->getLocked());
    EXPECT_FALSE(hero->getUnHurtable());
}

TEST_F(HeroTest, ADodgedHitShowsNothingAndCostsNothing) {
    giveItem(kItemVoltwingUpdata, 20);
    profile()->setWeaponIndex(1);
    ASSERT_NE(makeHero(), nullptr);
    ASSERT_FLOAT_EQ(hero->getBlockRate(), 0.4f);
    RunReport::shared().reset();
    RunReport::shared().beginLevel(1, 1);
    int landed = 0;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::seed(seed);
        const bool dodged = engine::Random::nextFloat() < 0.4f;
        landed += dodged ? 0 : 1;
        engine::Random::seed(seed);
        hero->idle();
        hero->setCurHP(200);
        hero->hurtWithDamage(0, 25, false, false, 2);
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
    EXPECT_TRUE(hero->hurtWithDamage(0, 250, false, false, 2));
    EXPECT_FLOAT_EQ(hero->getCurHP(), 0);
    EXPECT_EQ(hero->getLives(), 0);
    EXPECT_EQ(hero->getActionState(), ActionStateKnockedOut);
    EXPECT_EQ(bodyMovement(), "fall");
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
            ASSERT_TRUE(hero->useMagicValue(c.spend));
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
    hero->hurtWithDamage(0, 500, false, false, 2);
    hero->revive();
    EXPECT_FLOAT_EQ(hero->getCurHP(), 200);
    EXPECT_FLOAT_EQ(hero->getMagicValue(), 110);
    EXPECT_EQ(hero->getActionState(), ActionStateIdle);
    EXPECT_EQ(bodyMovement(), "stand");
}

// ---- in a real battle ----

TEST_F(BattleTest, AHitOnTheHeroIsShownAndCounted) {
    startBattle();
    RunReport::shared().reset();
    RunReport::shared().beginLevel(1, 1);
    EXPECT_FALSE(hero->hurtWithDamage(0, 30, false, false, 0));
    EXPECT_FLOAT_EQ(hero->getCurHP(), hero->getMaxHP() - 30);
    EXPECT_EQ(bodyMovement(), "beaten");
    EXPECT_FLOAT_EQ(RunReport::shared().levels().back().heroDamageTaken, 30);
}

}  // namespace
}  // namespace hero_test
