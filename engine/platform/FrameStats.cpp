#include <algorithm>
#include <cmath>

#include "engine/platform/Application.h"

namespace engine {

// Nearest rank: the smallest sample with at least p % of the samples at or below it.
double FrameStats::percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(samples.size()));
    const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return samples[std::min(index, samples.size() - 1)];
}

}  // namespace engine
