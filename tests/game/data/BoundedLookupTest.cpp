// Numbers read back from a save may be stale or corrupt; every look-up must
// still land on a real record.

#include <climits>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/ParamManager.h"

namespace {

// Sends the ParamManager getters indexes, scenes, levels and skill numbers that lie outside their
// tables and checks which record answers. The tables read by one index share a single list of
// look-up, expected element and size, so two loops cover their good and bad indexes. Levels, slice
// starts and skills take two numbers, the second limited by the first, so they have literal cases
// instead. Indexed and level records are compared by address, so an equal copy of a record would
// not pass.
struct IndexedTable {
    const char* what;
    std::function<const void*(int)> lookUp;
    std::function<const void*(int)> record;  // the table's own element
    int size;
};

// Expected elements come through at(), so a count constant larger than its table ends in an
// exception, not in a read past the end.
std::vector<IndexedTable> indexedTables() {
    return {
        {"enemy kind", [](int i) { return ParamManager::getEnemyBase(i); },
         [](int i) { return &g_EnemyInfo.at(i); }, kEnemyKindCount},
        {"spawn entry", [](int i) { return ParamManager::getEnemyConfig(i); },
         [](int i) { return &g_EnemyConfig.at(i); }, kEnemyConfigCount},
        {"tutorial entry", [](int i) { return ParamManager::getGuideEnemyConfig(i); },
         [](int i) { return &g_GuideEnemyConfig.at(i); }, kGuideEnemyConfigCount},
        {"story item", [](int i) { return ParamManager::getStoryItem(i); },
         [](int i) { return &g_storyinfo.at(i); }, kStoryCount},
        {"sword", [](int i) { return ParamManager::getWenponBaseInfo(i); },
         [](int i) { return &g_wenponInfo.at(i); }, kWenponCount},
        {"scene", [](int i) { return ParamManager::getGameScene(i); },
         [](int i) { return &g_gameSceneInfo.at(i); }, kSceneCount},
    };
}

TEST(BoundedLookup, InRangeIndexReadsItsOwnRecord) {
    for (const auto& t : indexedTables()) {
        for (int i = 0; i < t.size; ++i) EXPECT_EQ(t.lookUp(i), t.record(i)) << t.what << " " << i;
    }
}

TEST(BoundedLookup, OutOfRangeIndexReadsTheNearestEnd) {
    for (const auto& t : indexedTables()) {
        const int last = t.size - 1;
        // In a table of 5 records last is 4: -1 must give record 0, while 5, 1005 and INT_MAX must
        // give record 4. The two extremes also catch index arithmetic that overflows.
        const std::pair<int, int> cases[] = {
            {-1, 0}, {INT_MIN, 0}, {t.size, last}, {t.size + 1000, last}, {INT_MAX, last},
        };
        for (const auto& [arg, expected] : cases) {
            EXPECT_EQ(t.lookUp(arg), t.record(expected)) << t.what << " " << arg;
        }
    }
}

struct LevelCase {
    int scene;
    int level;
    int expectedIndex;
};

TEST(BoundedLookup, SceneAndLevelAreClampedBeforeTheLevelIsFound) {
    // The scene is clamped first because it decides how many levels there are. Scene 16 becomes
    // 15, whose only level has index 39; scene 2 begins at index 4 with three levels, so INT_MAX
    // becomes level 3 at index 6.
    const LevelCase cases[] = {
        {-3, 1, 0},              // below the tutorial
        {16, 1, 39},             // past the last scene
        {INT_MAX, INT_MIN, 39},
        {1, 0, 1},               // an unset level reads as the first
        {1, -5, 1},
        {1, 4, 3},               // past the scene's last level
        {8, 3, 22},              // boss scene of one level
        {2, INT_MAX, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParamManager::getLevelIndex(c.scene, c.level), c.expectedIndex)
            << "scene " << c.scene << " level " << c.level;
        EXPECT_EQ(ParamManager::getGameLevel(c.scene, c.level),
                  &g_gameLevleInfo.at(static_cast<std::size_t>(c.expectedIndex)));
    }
}

TEST(BoundedLookup, SliceStartsOfBadLevelsStayInsideTheLists) {
    // 99 and 9 clamp to scene 15 level 1, the last level, whose one spawn entry is 813.
    EXPECT_EQ(ParamManager::getEnemyStartPos(99, 9), 813);
    EXPECT_EQ(ParamManager::getEnemyStartPos(-1, -1), 0);
    EXPECT_EQ(ParamManager::getStoryStartPos(99, 9, 0), 88);
    EXPECT_EQ(ParamManager::getStoryStartPos(INT_MIN, 1, 1), 0);
}

struct SkillCase {
    int type;
    int level;
    int expectedType;
    int expectedLevel;
};

TEST(BoundedLookup, SkillTypeAndLevelAreClampedToTheSkillsOwnRange) {
    // The type is settled before the level: type 3 stops at level 3, so level 4 becomes 3, while
    // type 1 goes on to 5.
    const SkillCase cases[] = {
        {1, 0, 1, 1},  {1, -7, 1, 1}, {1, 6, 1, 5},       {2, INT_MAX, 2, 5},
        {3, 4, 3, 3},  {3, 5, 3, 3},  {0, 2, 1, 2},       {4, 1, 3, 1},
        {INT_MIN, INT_MIN, 1, 1},     {INT_MAX, INT_MAX, 3, 3},
    };
    for (const auto& c : cases) {
        const _SkillInfo* info = ParamManager::getSkillInfoByTypeAndLever(c.type, c.level);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->type, c.expectedType) << "type " << c.type << " level " << c.level;
        EXPECT_EQ(info->level, c.expectedLevel) << "type " << c.type << " level " << c.level;
    }
}

}  // namespace
