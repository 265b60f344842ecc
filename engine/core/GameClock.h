#pragma once
// The one game clock: milliseconds since start, advanced by the director each frame.
//
// Every timer of the game compares differences of this clock, so it only has to be
// monotonic. Every run, windowed or headless, advances it by the fixed 1/60 s step
// (FixedStep), which makes runs repeatable and replayable.

#include <cstdint>

namespace engine {

class GameClock {
public:
    static double nowMs() { return s_nowMs; }
    static void advance(double seconds) {
        if (seconds > 0) s_nowMs += seconds * 1000.0;
    }
    static void reset(double ms = 0.0) { s_nowMs = ms; }

private:
    static inline double s_nowMs = 0.0;
};

}  // namespace engine
