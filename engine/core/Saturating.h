#pragma once
// Whole numbers that may come from a tampered save (a level, a stock, a damage) are
// combined in a wider type and stop at the ends of int instead of overflowing.

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

// `v` clamped into int.
constexpr int saturatingInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// `v` truncated towards zero and clamped into int; NaN counts as 0.
inline int saturatingTruncate(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace engine
