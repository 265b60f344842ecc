// Invariants of the campaign's long tables: the slices every level reads,
// the bosses, the story keys and the tutorial list.

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "data/ParamManager.h"

namespace {

// Checks that the campaign's tables agree with one another, mostly by walking the level table in
// order and adding up what the levels claim. Index 0 is the tutorial, which has no slice of the
// campaign lists, so these walks begin at 1. The running totals must equal the slice starts that
// ParamManager returns. The same starts then lead to the boss entries and tell which level and
// part owns a story item, so a wrong count in one level shifts the slices after it and shows up in
// several tests.
const _GameLevel& levelAt(int index) { return g_gameLevleInfo.at(static_cast<std::size_t>(index)); }

TEST(CampaignLevels, LevelsAddUpToTheScenesLevelCounts) {
    int levels = 0;
    for (std::size_t s = 0; s < g_gameSceneInfo.size(); ++s) {
        EXPECT_EQ(g_gameSceneInfo[s].scene, static_cast<int>(s));
        levels += g_gameSceneInfo[s].levelNum;
    }
    // The sum includes scene 0, the tutorial. Both the scenes' own counts and the real table size
    // must match, since a level's index is found from the level counts of the scenes before it.
    EXPECT_EQ(levels, ParamManager::getLevelCount());
    EXPECT_EQ(static_cast<int>(g_gameLevleInfo.size()), ParamManager::getLevelCount());
}

TEST(CampaignSlices, SpawnSlicesTileTheListWithoutGapOrOverlap) {
    int next = 0;
    for (int i = 1; i < ParamManager::getLevelCount(); ++i) {
        const _GameLevel& l = levelAt(i);
        // At this point next is the total of the earlier levels. Level 1 starts at 0 and has 10
        // entries, so level 2 must start at 10; a smaller start would overlap and a larger one
        // leave a gap.
        EXPECT_EQ(ParamManager::getEnemyStartPos(l.scene, l.level), next) << "level index " << i;
        // A level without enemies would share its start with the next one, and start + enemyNum -
        // 1 would then point into the level before.
        EXPECT_GT(l.enemyNum, 0) << "level index " << i;
        next += l.enemyNum;
        EXPECT_LE(next, ParamManager::getEnemyConfigCount()) << "level index " << i;
    }
    EXPECT_EQ(next, ParamManager::getEnemyConfigCount());
}

TEST(CampaignSlices, StorySlicesTileTheFirstNinetyOneItems) {
    int next = 0;
    for (int i = 1; i < ParamManager::getLevelCount(); ++i) {
        const _GameLevel& l = levelAt(i);
        // A level owns two neighbouring slices, opening first. Level 8-1 opens at 43 with four
        // items, so its closing slice starts at 47.
        EXPECT_EQ(ParamManager::getStoryStartPos(l.scene, l.level, 0), next) << "level index " << i;
        next += l.openStoryNum;
        EXPECT_EQ(ParamManager::getStoryStartPos(l.scene, l.level, 1), next) << "level index " << i;
        next += l.endStoryNum;
    }
    EXPECT_EQ(next, 91);
    // The list goes on past the slices; storyOwners gives the items from 91 onward to level 39.
    EXPECT_LT(next, ParamManager::getStoryCount());
}

struct BossLevel {
    int levelIndex;
    int bossKind;
    bool alone;
};

TEST(CampaignSpawns, BossLevelsEndWithTheirOneBoss) {
    // These indexes are scenes 8, 12 and 15. The first boss comes after common enemies, so only
    // the other two must be alone in their level.
    const BossLevel bosses[] = {{22, 5, false}, {32, 6, true}, {39, 7, true}};
    for (const auto& b : bosses) {
        const _GameLevel& l = levelAt(b.levelIndex);
        const int start = ParamManager::getEnemyStartPos(l.scene, l.level);
        // Level index 22 starts at 445 and has 16 entries, so its last one is 445 + 16 - 1 = 460.
        const _EnemyConfig& last = g_EnemyConfig.at(static_cast<std::size_t>(start + l.enemyNum - 1));
        EXPECT_EQ(last.type, b.bossKind) << "level index " << b.levelIndex;
        EXPECT_FLOAT_EQ(last.hpFactor, 1.f);
        EXPECT_FLOAT_EQ(last.damageFactor, 1.f);
        EXPECT_FLOAT_EQ(last.expFactor, 1.f);
        EXPECT_EQ(last.color, engine::Color3B::WHITE);
        if (b.alone) {
            EXPECT_EQ(l.enemyNum, 1) << "level index " << b.levelIndex;
        }
    }
}

TEST(CampaignSpawns, BossKindsAppearOnlyAsTheThreeBosses) {
    int bosses = 0;
    for (const _EnemyConfig& e : g_EnemyConfig) {
        ASSERT_GE(e.type, 0);
        ASSERT_LT(e.type, kEnemyKindCount);
        // Kinds from 5 up are bosses. Together with the test above, a count of 3 leaves no room
        // for a boss anywhere but at the end of those levels.
        if (e.type >= 5) ++bosses;
    }
    EXPECT_EQ(bosses, 3);
}

struct ParsedKey {
    int number = 0;
    int levelIndex = 0;
    std::string part;
};

bool parseKey(const char* key, ParsedKey& out) {
    char part[8] = {};
    int consumed = 0;
    // The width 7 leaves room for the terminating zero in part. %n stores how many characters were
    // read but does not count as a conversion, so a full match returns 3, not 4.
    if (std::sscanf(key, "talk-%d-%d-%7[a-z]%n", &out.number, &out.levelIndex, part, &consumed) != 3)
        return false;
    out.part = part;
    // Text left after the part, such as a digit or an eighth letter, makes the key invalid.
    return key[consumed] == '\0';
}

// Which level and part each story item belongs to, from the slices alone.
struct Owner {
    // An item that no slice covers keeps -1 and an empty part, which a well-formed key cannot
    // match, so a hole in the slices fails the key test.
    int levelIndex = -1;
    std::string part;
};

std::vector<Owner> storyOwners() {
    std::vector<Owner> owners(static_cast<std::size_t>(ParamManager::getStoryCount()));
    for (int i = 1; i < ParamManager::getLevelCount(); ++i) {
        const _GameLevel& l = levelAt(i);
        const int open = ParamManager::getStoryStartPos(l.scene, l.level, 0);
        const int end = ParamManager::getStoryStartPos(l.scene, l.level, 1);
        for (int k = 0; k < l.openStoryNum; ++k) owners.at(static_cast<std::size_t>(open + k)) = {i, "open"};
        for (int k = 0; k < l.endStoryNum; ++k) owners.at(static_cast<std::size_t>(end + k)) = {i, "end"};
    }
    // The final boss's script plays these itself, outside every slice.
    for (int k = 91; k < ParamManager::getStoryCount(); ++k) owners.at(static_cast<std::size_t>(k)) = {39, "end"};
    return owners;
}

TEST(CampaignStory, EveryKeyNamesItsOwnNumberAndTheLevelItBelongsTo) {
    const std::vector<Owner> owners = storyOwners();
    for (int i = 0; i < ParamManager::getStoryCount(); ++i) {
        const _StoryInfo* item = ParamManager::getStoryItem(i);
        ParsedKey key;
        ASSERT_TRUE(parseKey(item->textKey, key)) << item->textKey;
        // Numbers in the keys count from 1 while the list counts from 0: item 104 is talk-105. The
        // second number is the index in the level table, not a scene or a level within it.
        EXPECT_EQ(key.number, i + 1) << item->textKey;
        EXPECT_EQ(key.levelIndex, owners[static_cast<std::size_t>(i)].levelIndex) << item->textKey;
        EXPECT_EQ(key.part, owners[static_cast<std::size_t>(i)].part) << item->textKey;
    }
    EXPECT_STREQ(ParamManager::getStoryItem(0)->textKey, "talk-1-1-open");
    EXPECT_STREQ(ParamManager::getStoryItem(104)->textKey, "talk-105-39-end");
}

TEST(CampaignStory, EveryPortraitIsOneOfTheSixSpeakers) {
    const char* speakers[] = {"dialog_role_kaelun.png", "dialog_role_serkath.png", "dialog_role_nocta.png",
                              "dialog_role_telvo.png",  "dialog_role_ruvel.png",   "dialog_role_dolmir.png"};
    for (const _StoryInfo& item : g_storyinfo) {
        bool known = false;
        // The names are compared as text, because equal literals need not share an address.
        for (const char* s : speakers) known = known || std::strcmp(item.portrait, s) == 0;
        EXPECT_TRUE(known) << item.textKey << " " << item.portrait;
    }
}

TEST(TutorialSpawns, ThirtyFourEntriesThatGiveNoExperience) {
    EXPECT_EQ(ParamManager::getGuideEnemyConfigCount(), 34);
    // The tutorial's single level uses its whole separate list, so its enemy count must equal the
    // length of that list.
    EXPECT_EQ(ParamManager::getGameLevel(0, 1)->enemyNum, ParamManager::getGuideEnemyConfigCount());
    for (const _EnemyConfig& e : g_GuideEnemyConfig) {
        EXPECT_EQ(e.expFactor, 0.f);
        EXPECT_GE(e.type, 0);
        EXPECT_LE(e.type, 4);  // no boss in the tutorial
    }
}

}  // namespace
