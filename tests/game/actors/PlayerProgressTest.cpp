// The hero's magic, experience and pickups: magic paid from magic then stones, levelling
// up, what he picks up written to the profile, and sums that stop at the largest value a
// save can hold.

#include <limits>

#include "PlayerTestFixture.h"
#include "app/RunReport.h"
#include "data/ParamManager.h"

namespace hero_test {
namespace {

// ---- on his own ----

TEST_F(HeroTest, MagicIsPaidFromMagicThenFromStones) {
    struct Case {
        float spentBefore;  // magic used up first (of 110)
        int stones;
        float cost;
        bool paid;
        float magicAfter;
        int stonesAfter;
    };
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
        ASSERT_TRUE(hero->useMagicValue(c.spentBefore));
        EXPECT_EQ(hero->useMagicValue(c.cost), c.paid);
        EXPECT_FLOAT_EQ(hero->getMagicValue(), c.magicAfter);
        EXPECT_EQ(hero->getBlueStoneNum(), c.stonesAfter);
        EXPECT_EQ(profile()->getBlueStone(), c.stonesAfter);
        hero->removeFromParent();
    }
}

TEST_F(HeroTest, ExperienceCountsDoubleAndALevelUpDiscardsTheSurplus) {
    ASSERT_NE(makeHero(), nullptr);
    hero->addExp(75);  // 150 of 200
    EXPECT_FLOAT_EQ(hero->getExpValue(), 150);
    EXPECT_EQ(hero->getExpLevel(), 1);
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
    hero->addExp(100000);
    EXPECT_EQ(hero->getExpLevel(), 2);
    EXPECT_FLOAT_EQ(hero->getExpValue(), 0);
}

TEST_F(HeroTest, TheLevelBonusDoesNotLagBehindALevelUp) {
    ASSERT_NE(makeHero(), nullptr);
    hero->addExp(100);
    ASSERT_EQ(hero->getExpLevel(), 2);
    const int skillDamage = ParamManager::getSkillInfoByTypeAndLever(1, 1)->damage;
    EXPECT_FLOAT_EQ(hero->getDamageNormal(2), float(skillDamage + 2 * 2 + 30 + 2 + 10));
    EXPECT_FLOAT_EQ(hero->getDamage(), 12);
}

TEST_F(HeroTest, PickupsAreWrittenToTheProfile) {
    ASSERT_NE(makeHero(), nullptr);
    RunReport::shared().reset();
    RunReport::shared().beginLevel(1, 1);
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
        ~Restore() {
            engine::Inventory::setShared(std::make_unique<engine::MemoryInventory>());
            profile()->resetUserData();
        }
    } restore;
    for (const char* item : {kItemReedfangUpdata, kItemVoltwingUpdata, kItemDuskhiltUpdata, kItemEmberorbUpdata}) {
        giveItem(item, kMax);
    }
    profile()->setExpLevel(kMax);
    profile()->setExpValue(3.0e38f);
    profile()->setriceNum(kMax);
    profile()->setBlueStone(kMax);
    ASSERT_NE(makeHero(), nullptr);
    EXPECT_EQ(hero->getExpLevel(), kMax);
    EXPECT_FLOAT_EQ(hero->getExpPercent(), 100.f);
    for (int sword : {0, 1, 2}) {
        hero->switchWeapon(sword, false);
        EXPECT_GT(hero->getDamageNormal(0), 1e9f) << sword;
        EXPECT_GT(hero->getDamageCrit(0), 1e9f) << sword;
    }
    EXPECT_GT(hero->getDamageNormal(2), 1e9f);
    hero->pickupRice(5);
    hero->pickupBlueStone(5);
    EXPECT_EQ(hero->getRiceNum(), kMax);
    EXPECT_EQ(hero->getBlueStoneNum(), kMax);
    hero->addExp(3.0e38f);
    EXPECT_EQ(hero->getExpLevel(), kMax) << "the top level stays the top level";
    EXPECT_EQ(profile()->getExpLevel(), kMax);
}

}  // namespace
}  // namespace hero_test
