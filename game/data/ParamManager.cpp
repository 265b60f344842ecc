/*
 * Turns scene, level, kind and skill numbers into records of the constant tables. Plain indices
 * are clamped in boundedAt, while a scene and level pair first becomes one campaign index in
 * getLevelIndex. The spawn and story starts are not stored but summed from the level table, so
 * changing a level's counts shifts the slice of every later level. Nothing here holds mutable
 * state, so calls may come in any order.
 */
#include "data/ParamManager.h"

#include <algorithm>
#include <span>

namespace {

// A level finds its slice of the spawn and story lists by adding up the sizes
// of the levels before it, so the level table must list scenes in order with
// each scene's levels 1..levelNum.
constexpr bool levelsFollowScenes() {
    std::size_t index = 0;
    for (const _SceneInfo& scene : g_gameSceneInfo) {
        for (int level = 1; level <= scene.levelNum; ++level, ++index) {
            // Rejects a scene table that promises more levels than exist, before the read below
            // would pass the end.
            if (index >= g_gameLevleInfo.size()) return false;
            const _GameLevel& l = g_gameLevleInfo[index];
            if (l.scene != scene.scene || l.level != level) return false;
        }
    }
    // Levels left over after the last scene also fail the check.
    return index == g_gameLevleInfo.size();
}
static_assert(levelsFollowScenes(), "level table out of step with the scene table");

template <typename T, std::size_t N>
const T* boundedAt(const std::array<T, N>& table, int index) {
    // Clamping comes before the cast, since -1 as std::size_t would be a huge index.
    return &table[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

// Levels 1..levelIndex-1: the tutorial (index 0) never counts towards a slice.
template <typename Size>
int sumBefore(int levelIndex, Size size) {
    int sum = 0;
    for (int i = 1; i < levelIndex; ++i) sum += size(g_gameLevleInfo[static_cast<std::size_t>(i)]);
    return sum;
}

std::span<const _SkillInfo> skillTable(int type) {
    switch (std::clamp(type, 1, 3)) {
        case 1: return g_skill1Info;
        case 2: return g_skill2Info;
        default: return g_skill3Info;
    }
}

}  // namespace

ParamManager* ParamManager::getInstance() {
    static ParamManager instance;
    return &instance;
}

const _EnemyParam* ParamManager::getEnemyBase(int type) { return boundedAt(g_EnemyInfo, type); }

const _EnemyConfig* ParamManager::getEnemyConfig(int index) { return boundedAt(g_EnemyConfig, index); }

const _EnemyConfig* ParamManager::getGuideEnemyConfig(int index) {
    return boundedAt(g_GuideEnemyConfig, index);
}

const _PlayerInfo* ParamManager::getPlayerBase() { return &g_PlayerInfo; }

// Scene 2, level 3 gives (1 + 3) + 3 - 1 = 6. The scene is clamped first because its levelNum
// bounds the level: scene 8, level 3 becomes 8-1, index 22.
int ParamManager::getLevelIndex(int scene, int level) {
    const int s = std::clamp(scene, 0, kSceneCount - 1);
    const int l = std::clamp(level, 1, g_gameSceneInfo[static_cast<std::size_t>(s)].levelNum);
    int index = 0;
    for (int i = 0; i < s; ++i) index += g_gameSceneInfo[static_cast<std::size_t>(i)].levelNum;
    return index + l - 1;
}

const _SceneInfo* ParamManager::getGameScene(int scene) { return boundedAt(g_gameSceneInfo, scene); }

const _GameLevel* ParamManager::getGameLevel(int scene, int level) {
    return &g_gameLevleInfo[static_cast<std::size_t>(getLevelIndex(scene, level))];
}

int ParamManager::getEnemyStartPos(int scene, int level) {
    return sumBefore(getLevelIndex(scene, level), [](const _GameLevel& l) { return l.enemyNum; });
}

// A closing slice follows its level's opening slice. For 8-1 the earlier levels hold 43 items and
// its opening 4, so the closing starts at 47.
int ParamManager::getStoryStartPos(int scene, int level, int isEnd) {
    const int index = getLevelIndex(scene, level);
    int start = sumBefore(index, [](const _GameLevel& l) { return l.openStoryNum + l.endStoryNum; });
    if (isEnd != 0) start += g_gameLevleInfo[static_cast<std::size_t>(index)].openStoryNum;
    return start;
}

const _StoryInfo* ParamManager::getStoryItem(int index) { return boundedAt(g_storyinfo, index); }

const _WenponInfo* ParamManager::getWenponBaseInfo(int index) { return boundedAt(g_wenponInfo, index); }

// Voltwing (index 1) gains 2 per level: level 7 gives 14, level 25 gives 40 instead of 50.
int ParamManager::getSwordDodge(int index, int level) {
    const _WenponInfo* sword = getWenponBaseInfo(index);
    // Wide enough for any stored level: the cap, not an overflow, decides.
    return static_cast<int>(
        std::min<long long>(sword->dodge + static_cast<long long>(sword->dodgeGrow) * std::max(level, 0), kDodgeCap));
}

// Levels count from 1 but rows from 0, hence the -1; guardian form at level 5 gives row 2.
const _SkillInfo* ParamManager::getSkillInfoByTypeAndLever(int type, int level) {
    const std::span<const _SkillInfo> table = skillTable(type);
    const int top = std::min(table.front().maxLevel, static_cast<int>(table.size()));
    return &table[static_cast<std::size_t>(std::clamp(level, 1, top) - 1)];
}
