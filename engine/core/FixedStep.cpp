#include "engine/core/FixedStep.h"

#include <cmath>

namespace engine {
namespace {
// Vsync intervals jitter around the step; a frame this close to a whole step counts as
// one, so a 60 Hz display shows one step a frame instead of beating between none and two.
// The clock then runs this much ahead at most, and never drifts.
constexpr double kSlackSeconds = FixedStep::kStepSeconds / 8.0;
}  // namespace

int FixedStep::stepsFor(double elapsedSeconds) {
    if (elapsedSeconds > 0.0 && std::isfinite(elapsedSeconds)) _owed += elapsedSeconds;
    const int due = static_cast<int>(std::floor((_owed + kSlackSeconds) / kStepSeconds));
    if (due <= 0) return 0;
    if (due > kMaxStepsPerFrame) {
        _owed = 0.0;
        return kMaxStepsPerFrame;
    }
    _owed -= due * kStepSeconds;
    return due;
}

double FixedStep::secondsToNextStep() const {
    const double left = kStepSeconds - kSlackSeconds - _owed;
    return left > 0.0 ? left : 0.0;
}

}  // namespace engine
