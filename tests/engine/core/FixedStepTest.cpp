// The one simulation step against displays of every rate, stalls and jitter.

#include "engine/core/FixedStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using engine::FixedStep;

namespace {

// Shows `frames` displayed frames `interval` seconds apart; returns the steps they ran.
int show(FixedStep& steps, double interval, int frames) {
    // The steps keep unspent time between calls, so the total depends on what earlier calls left
    // over.
    int total = 0;
    for (int i = 0; i < frames; ++i) total += steps.stepsFor(interval);
    return total;
}

}  // namespace

TEST(FixedStepTest, EveryDisplayRateRunsSixtyStepsASecond) {
    struct Case { double hz; int mostInOneFrame; };
    // At 50 Hz, 600 steps must fit into 500 frames, so some frames run two. From 60 Hz up, one
    // step a frame is enough and the other frames run none.
    const Case cases[] = {{30, 2}, {50, 2}, {60, 1}, {75, 1}, {90, 1}, {120, 1}, {144, 1}, {240, 1}};
    for (const Case& c : cases) {
        FixedStep steps;
        int most = 0, total = 0;
        const int frames = static_cast<int>(c.hz) * 10;  // ten seconds of display
        for (int i = 0; i < frames; ++i) {
            const int n = steps.stepsFor(1.0 / c.hz);
            most = std::max(most, n);
            total += n;
        }
        EXPECT_EQ(total, 600) << c.hz << " Hz";
        EXPECT_EQ(most, c.mostInOneFrame) << c.hz << " Hz";
    }
}

TEST(FixedStepTest, AJitteryVsyncAtTheStepRateShowsOneStepEveryFrame) {
    // Each frame's time stamp is read up to a millisecond late or early.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> jitter(-0.001, 0.001);
    FixedStep steps;
    double shown = 0.0;
    for (int i = 1; i <= 600; ++i) {
        // Neighbouring stamps can err in opposite directions, so an interval may be up to 2 ms off
        // the step and must still yield exactly one.
        const double stamp = i * FixedStep::kStepSeconds + jitter(gen);
        ASSERT_EQ(steps.stepsFor(stamp - shown), 1) << "frame " << i;
        shown = stamp;
    }
}

TEST(FixedStepTest, AFrameAheadOfTheStepRunsNoneAndSaysWhenTheNextIsDue) {
    FixedStep steps;
    EXPECT_EQ(steps.stepsFor(0.004), 0);
    // A step falls due an eighth of its length early: with 16.67 ms steps, 16.67 - 4 - 2.08 leaves
    // about 10.58 ms.
    EXPECT_NEAR(steps.secondsToNextStep(), FixedStep::kStepSeconds - 0.004 - FixedStep::kStepSeconds / 8, 1e-9);
    EXPECT_EQ(steps.stepsFor(0.004), 0);
    // The three frames add up to 18 ms, past the 14.58 ms at which the first step is due.
    EXPECT_EQ(steps.stepsFor(0.010), 1);
}

TEST(FixedStepTest, AStallCatchesUpAtMostTheCapThenForgetsTheRest) {
    FixedStep steps;
    EXPECT_EQ(steps.stepsFor(5 * FixedStep::kStepSeconds), 5) << "a short stall is caught up";
    EXPECT_EQ(steps.stepsFor(3.0), FixedStep::kMaxStepsPerFrame) << "three seconds in a debugger";
    EXPECT_EQ(show(steps, 1.0 / 60, 60), 60) << "play goes on at the step rate, with nothing owed";
}

TEST(FixedStepTest, RestartForgetsTimeOwedAndBadIntervalsCountAsNone) {
    FixedStep steps;
    EXPECT_EQ(steps.stepsFor(0.012), 0);
    steps.restart();  // back from the background
    // Without the restart, 24 ms would have built up and a step would run here.
    EXPECT_EQ(steps.stepsFor(0.012), 0);
    for (double bad : {-1.0, 0.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_EQ(steps.stepsFor(bad), 0) << bad;
    }
    // The 12 ms from before the bad intervals still count: 12 + 6 makes 18 ms, while 6 ms alone
    // would run nothing.
    EXPECT_EQ(steps.stepsFor(0.006), 1);
}
