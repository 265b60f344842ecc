#pragma once
// Spawn lists are written as runs of identical entries, the way level designers
// talk about them ("10 × falwood 1/2/1"), and expanded into flat arrays while
// compiling, so the game only ever sees one entry per enemy.

#include <array>
#include <cstddef>

#include "data/GameData.h"

struct SpawnRun {
    int levelIndex;  // the level whose slice the run belongs to (0: the tutorial list)
    int count;
    int type;
    double hpFactor;
    double damageFactor;
    double expFactor;
    engine::Color3B color;
};

template <std::size_t N, std::size_t R>
constexpr std::array<_EnemyConfig, N> expandSpawnRuns(const std::array<SpawnRun, R>& runs) {
    std::array<_EnemyConfig, N> out{};
    std::size_t next = 0;
    for (const SpawnRun& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            // Writing past N is not a constant expression, so a list that is too long fails to compile.
            out.at(next++) = {run.type, static_cast<float>(run.hpFactor),
                              static_cast<float>(run.damageFactor),
                              static_cast<float>(run.expFactor), run.color};
        }
    }
    if (next != N) throw "spawn runs do not fill the list";
    return out;
}

// True when the runs come level by level in campaign order and each level's
// runs add up to that level's enemyNum.
template <std::size_t R>
constexpr bool spawnRunsMatchLevels(const std::array<SpawnRun, R>& runs, int firstLevel, int lastLevel) {
    std::size_t r = 0;
    for (int level = firstLevel; level <= lastLevel; ++level) {
        int sum = 0;
        while (r < R && runs[r].levelIndex == level) sum += runs[r++].count;
        if (sum != g_gameLevleInfo[static_cast<std::size_t>(level)].enemyNum) return false;
    }
    return r == R;
}
