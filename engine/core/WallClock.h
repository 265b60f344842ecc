#pragma once
// The time of day, for what must differ between runs (a fresh seed, a time stamp), never
// for timing play: every timer of the game reads GameClock.

#include <chrono>
#include <cstdint>

namespace engine {

// Milliseconds since the Unix epoch.
inline int64_t wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
