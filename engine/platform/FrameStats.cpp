#include <algorithm>
#include <cmath>

#include "engine/platform/Application.h"

namespace engine {

namespace {

constexpr double kSmallestMs = 0.001;
constexpr double kGrowth = 1.005;  // each bucket 0.5 % wider than the one below
constexpr size_t kBuckets = 3500;  // up to 0.001 × 1.005^3500 ms ≈ 39 s

const double kLogGrowth = std::log(kGrowth);

size_t bucketOf(double ms) {
    if (!(ms > kSmallestMs)) return 0;  // NaN too
    const double b = std::log(ms / kSmallestMs) / kLogGrowth;
    return std::min(kBuckets - 1, static_cast<size_t>(b));
}

double middleOf(size_t bucket) {
    return kSmallestMs * std::pow(kGrowth, static_cast<double>(bucket) + 0.5);
}

}  // namespace

TimeHistogram::TimeHistogram() : _buckets(kBuckets, 0) {}

void TimeHistogram::add(double ms) {
    ++_buckets[bucketOf(ms)];
    _min = _count == 0 ? ms : std::min(_min, ms);
    _max = _count == 0 ? ms : std::max(_max, ms);
    ++_count;
}

double TimeHistogram::percentile(double p) const {
    if (_count == 0) return 0.0;
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(_count));
    const uint64_t wanted = rank < 1.0 ? 1 : static_cast<uint64_t>(rank);
    uint64_t seen = 0;
    for (size_t b = 0; b < kBuckets; ++b) {
        seen += _buckets[b];
        if (seen < wanted) continue;
        // The end buckets hold everything below and above the range: their figures are
        // the least and the greatest sample.
        if (b == 0) return _min;
        if (b == kBuckets - 1) return _max;
        return std::clamp(middleOf(b), _min, _max);
    }
    return _max;
}

}  // namespace engine
