// Where each level sits in the level table and where its slices of the spawn
// and story lists begin.

#include <gtest/gtest.h>

#include "data/ParamManager.h"

namespace {

struct LevelIndexCase {
    int scene;
    int level;
    int expected;
};

TEST(LevelIndex, CountsTheLevelsOfEveryEarlierScene) {
    const LevelIndexCase cases[] = {
        {0, 1, 0},  {1, 1, 1},   {1, 3, 3},   {2, 1, 4},   {8, 1, 22},
        {9, 1, 23}, {12, 1, 32}, {13, 1, 33}, {14, 3, 38}, {15, 1, 39},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParamManager::getLevelIndex(c.scene, c.level), c.expected)
            << "scene " << c.scene << " level " << c.level;
    }
}

TEST(LevelIndex, FindsEveryRecordOfTheLevelTable) {
    for (int i = 0; i < ParamManager::getLevelCount(); ++i) {
        const _GameLevel& record = g_gameLevleInfo[static_cast<std::size_t>(i)];
        EXPECT_EQ(ParamManager::getLevelIndex(record.scene, record.level), i);
        EXPECT_EQ(ParamManager::getGameLevel(record.scene, record.level), &record);
    }
}

// First spawn entry of levels 1 to 39, as the release plan numbers them.
constexpr int kReleasePlanStarts[] = {
    0,   10,  20,  33,  53,  73,  103, 123, 143, 164, 185, 205, 235, 255, 275, 305, 325, 345, 375, 395,
    415, 445, 461, 481, 501, 531, 551, 572, 602, 622, 642, 672, 673, 693, 715, 741, 761, 782, 813,
};

TEST(EnemyStartPos, EveryLevelStartsWhereTheReleasePlanSays) {
    for (int i = 1; i < ParamManager::getLevelCount(); ++i) {
        const _GameLevel& record = g_gameLevleInfo[static_cast<std::size_t>(i)];
        EXPECT_EQ(ParamManager::getEnemyStartPos(record.scene, record.level), kReleasePlanStarts[i - 1])
            << "level index " << i;
    }
}

TEST(EnemyStartPos, TutorialSceneHasNoSliceOfTheCampaignList) {
    EXPECT_EQ(ParamManager::getEnemyStartPos(0, 1), 0);
    EXPECT_EQ(ParamManager::getEnemyStartPos(1, 1), 0);
}

struct StoryStartCase {
    int scene;
    int level;
    int isEnd;
    int expected;
};

TEST(StoryStartPos, OpeningAndClosingStoriesOfSampleLevels) {
    const StoryStartCase cases[] = {
        {1, 1, 0, 0},   {1, 3, 1, 3},   {2, 1, 0, 6},   {8, 1, 0, 43},  {8, 1, 1, 47},
        {12, 1, 0, 69}, {12, 1, 1, 72}, {15, 1, 0, 88},
        {15, 1, 1, 91},  // the last level has no closing slice: it starts where the slices end
        {12, 1, 7, 72},  // any non-zero isEnd means the closing story
        {12, 1, -1, 72},
        {0, 1, 0, 0},   {0, 1, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParamManager::getStoryStartPos(c.scene, c.level, c.isEnd), c.expected)
            << "scene " << c.scene << " level " << c.level << " isEnd " << c.isEnd;
    }
}

TEST(ParamManagerInstance, IsOneObjectForTheWholeProcess) {
    ParamManager* first = ParamManager::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ParamManager::getInstance(), first);
}

}  // namespace
