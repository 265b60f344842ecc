#pragma once
// The campaign's scenes and levels. Include "data/GameData.h" rather than this.

#include "data/GameData.h"

// Scene 0 is the tutorial; 8, 12 and 15 are single-level boss scenes.
inline constexpr std::array<_SceneInfo, kSceneCount> g_gameSceneInfo = std::to_array<_SceneInfo>({
    {0, 1},  {1, 3},  {2, 3},  {3, 3},  {4, 3},  {5, 3},  {6, 3},  {7, 3},
    {8, 1},  {9, 3},  {10, 3}, {11, 3}, {12, 1}, {13, 3}, {14, 3}, {15, 1},
});

// In campaign order; the position is the levelIndex. The tutorial (index 0)
// is run by the in-battle tutorial: its enemyNum is the tutorial spawn list's
// length and its maxEnemyNum is not used.
inline constexpr std::array<_GameLevel, kGameLevelCount> g_gameLevleInfo = std::to_array<_GameLevel>({
    // scene, level, enemyNum, maxEnemyNum, openStoryNum, endStoryNum
    {0, 1, 34, 0, 0, 0},
    {1, 1, 10, 4, 3, 0},
    {1, 2, 10, 4, 0, 0},
    {1, 3, 13, 4, 0, 3},
    {2, 1, 20, 5, 4, 0},
    {2, 2, 20, 5, 0, 0},
    {2, 3, 30, 6, 0, 2},
    {3, 1, 20, 3, 4, 0},
    {3, 2, 20, 3, 0, 0},
    {3, 3, 21, 5, 0, 1},
    {4, 1, 21, 3, 5, 0},
    {4, 2, 20, 3, 0, 0},
    {4, 3, 30, 5, 0, 5},
    {5, 1, 20, 5, 4, 0},
    {5, 2, 20, 5, 0, 0},
    {5, 3, 30, 8, 0, 2},
    {6, 1, 20, 3, 5, 0},
    {6, 2, 20, 3, 0, 0},
    {6, 3, 30, 5, 0, 2},
    {7, 1, 20, 6, 2, 0},
    {7, 2, 20, 6, 0, 0},
    {7, 3, 30, 8, 0, 1},
    {8, 1, 16, 5, 4, 2},
    {9, 1, 20, 5, 2, 0},
    {9, 2, 20, 5, 0, 0},
    {9, 3, 30, 8, 0, 4},
    {10, 1, 20, 6, 4, 0},
    {10, 2, 21, 6, 0, 0},
    {10, 3, 30, 5, 0, 5},
    {11, 1, 20, 6, 4, 0},
    {11, 2, 20, 6, 0, 0},
    {11, 3, 30, 5, 0, 1},
    {12, 1, 1, 1, 3, 5},
    {13, 1, 20, 6, 4, 0},
    {13, 2, 22, 6, 0, 0},
    {13, 3, 26, 8, 0, 1},
    {14, 1, 20, 8, 4, 0},
    {14, 2, 21, 8, 0, 0},
    {14, 3, 31, 10, 0, 2},
    // The final boss's level shows its closing lines from its own script, so it
    // has no closing story slice.
    {15, 1, 1, 1, 3, 0},
});
