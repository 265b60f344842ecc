#include "actors/Battlefield.h"

#include "engine/core/GameClock.h"
#include "engine/core/Random.h"

int GetRandomInt(int lo, int hi) {
    // Truncation (not flooring) is intended: with a negative lo, 0 comes up twice as
    // often and lo itself only for a draw of exactly 0. The product of a draw just below
    // 1 can still round up to hi + 1 in float, hence the cap.
    const float u = engine::Random::nextFloat();
    const float r = u * (static_cast<float>(hi + 1) - static_cast<float>(lo)) + static_cast<float>(lo);
    const int value = static_cast<int>(r);
    return value > hi ? hi : value;
}

double GetCurTime() { return engine::GameClock::nowMs(); }
