// The small tables that the upgrade screens and the hero read.

#include <span>

#include <gtest/gtest.h>

#include "data/ParamManager.h"

namespace {

// Checks the small record tables against sample values and against their own numbering. Skill
// records are read through the look-up by type and level, then straight from the three tables, so
// a mistake in the look-up can be told from one in the data. Kinds, swords and skills store their
// own number, which must agree with their place in the table. The tutorial spotlights are held to
// the bounds of the screen.
struct SkillPriceCase {
    int type;
    int level;
    int damage;
    int price;
};

TEST(SkillLookup, ReadsTheRecordOfTheSkillAtThatLevel) {
    const SkillPriceCase cases[] = {
        {1, 1, 0, 0},     {1, 2, 20, 200}, {1, 5, 200, 1500}, {2, 1, 0, 0},
        {2, 4, 180, 1500}, {2, 5, 280, 2500}, {3, 2, 0, 1500}, {3, 3, 0, 2500},
    };
    for (const auto& c : cases) {
        const _SkillInfo* info = ParamManager::getSkillInfoByTypeAndLever(c.type, c.level);
        EXPECT_EQ(info->type, c.type);
        EXPECT_EQ(info->level, c.level);
        EXPECT_EQ(info->damage, c.damage) << "skill " << c.type << " level " << c.level;
        EXPECT_EQ(info->price, c.price) << "skill " << c.type << " level " << c.level;
    }
}

TEST(SkillTables, RecordsRunFromLevelOneToTheirMaxLevel) {
    // Spans let tables of different lengths stand in one array, so a single loop checks them.
    const std::span<const _SkillInfo> tables[] = {g_skill1Info, g_skill2Info, g_skill3Info};
    const int maxLevels[] = {5, 5, 3};
    for (int t = 0; t < 3; ++t) {
        ASSERT_EQ(static_cast<int>(tables[t].size()), maxLevels[t]);
        for (std::size_t i = 0; i < tables[t].size(); ++i) {
            // Types and levels count from 1 but positions from 0: the first record of the third
            // table must be type 3, level 1.
            EXPECT_EQ(tables[t][i].type, t + 1);
            EXPECT_EQ(tables[t][i].level, static_cast<int>(i) + 1);
            EXPECT_EQ(tables[t][i].maxLevel, maxLevels[t]);
        }
    }
}

TEST(EnemyKinds, EachRecordCarriesItsOwnKindNumber) {
    // Kinds count from 0, unlike sword ids, because a spawn entry's type is passed directly to
    // getEnemyBase as the index.
    for (int k = 0; k < kEnemyKindCount; ++k) EXPECT_EQ(ParamManager::getEnemyBase(k)->type, k);
    EXPECT_STREQ(ParamManager::getEnemyBase(1)->name, "falwoodshangren");
    EXPECT_EQ(ParamManager::getEnemyBase(7)->lives, 4);
}

TEST(Swords, UpgradeChanceNeverStartsBelowItsFloor) {
    for (int i = 0; i < kWenponCount; ++i) {
        const _WenponInfo* w = ParamManager::getWenponBaseInfo(i);
        EXPECT_EQ(w->id, i + 1);
        EXPECT_GE(w->successRate, w->minSuccessRate);
    }
}

TEST(Spotlights, EveryTutorialStepHasATargetOnTheScreen) {
    for (int i = 0; i < kGuideStepCount; ++i) {
        const engine::Vec2 c = mGuideCenters[static_cast<std::size_t>(i)];
        // The bounds are those of an 800 by 480 screen, edges included. Only the centre is
        // checked, so the circle itself may reach past an edge.
        EXPECT_TRUE(c.x >= 0 && c.x <= 800 && c.y >= 0 && c.y <= 480) << "step " << i;
        EXPECT_GT(mGuideRadius[static_cast<std::size_t>(i)], 0.f);
    }
    for (int i = 0; i < kOutGuideStepCount; ++i) {
        const engine::Vec2 c = mOutGuideCenters[static_cast<std::size_t>(i)];
        EXPECT_TRUE(c.x >= 0 && c.x <= 800 && c.y >= 0 && c.y <= 480) << "step " << i;
        EXPECT_GT(mOutGuideRadius[static_cast<std::size_t>(i)], 0.f);
    }
    EXPECT_EQ(mGuideCenters[1], mGuideCenters[7]);  // the joystick, first and last
}

}  // namespace
