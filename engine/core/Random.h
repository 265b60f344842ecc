#pragma once
// The one random source: the classic 48-bit linear congruential generator
// (X' = 0x5DEECE66D X + 11 mod 2^48), so draws are the same on every platform.
//
// `--seed N` locks the generator: later reseeds (which the game does from the time
// of day when a battle starts) are ignored, so seeded runs repeat frame for frame.

#include <cstdint>

namespace engine {

class Random {
public:
    // srand48 semantics: the high 32 bits of the state are the seed.
    static void seed(int64_t value) {
        if (!s_locked) setState(value);
    }
    // Seeds and ignores every later `seed` call.
    static void lockSeed(int64_t value) {
        setState(value);
        s_locked = true;
    }
    static void unlock() { s_locked = false; }
    static bool isLocked() { return s_locked; }

    // lrand48: a non-negative 31-bit integer.
    static int32_t next31() {
        s_state = (kMultiplier * s_state + kIncrement) & kMask;
        return static_cast<int32_t>(s_state >> 17);
    }
    // next31() × 2^-31 as a float in [0, 1). The top draws round up to 1 in float; they
    // read as the largest float below 1, so every other draw stays what it always was.
    static float nextFloat() {
        const float u = static_cast<float>(next31()) * (1.0f / 2147483648.0f);
        return u < 1.0f ? u : kBelowOne;
    }

private:
    static void setState(int64_t value) {
        s_state = ((static_cast<uint64_t>(value) & 0xFFFFFFFFull) << 16) | 0x330Eull;
    }
    static constexpr float kBelowOne = 0x1.fffffep-1f;
    static constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
    static constexpr uint64_t kIncrement = 0xBull;
    static constexpr uint64_t kMask = (1ull << 48) - 1;
    static inline uint64_t s_state = 0x1234ABCD330Eull;
    static inline bool s_locked = false;
};

}  // namespace engine
