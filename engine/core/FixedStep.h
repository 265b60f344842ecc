#pragma once
// The game's one simulation step: the world always advances by exactly 1/60 s, however
// often the display shows a frame. A displayed frame runs as many steps as the wall
// clock owes (several when the machine fell behind, none when it is ahead), so rules
// that act once per step (the stick's ease, a projectile's spin) run at the same pace on
// a 30 Hz and a 144 Hz screen, and a session can be replayed step for step.

namespace engine {

class FixedStep {
public:
    static constexpr double kStepSeconds = 1.0 / 60.0;
    // A stall longer than this many steps (a dragged window, a debugger stop) is forgiven
    // rather than caught up, so the game does not race through seconds of play unseen.
    static constexpr int kMaxStepsPerFrame = 6;

    // The wall-clock seconds since the previous displayed frame; returns the steps to run
    // for this one.
    int stepsFor(double elapsedSeconds);
    // Seconds until the next step falls due (0 when one is due already).
    double secondsToNextStep() const;
    // Forgets the time owed, after the application was in the background.
    void restart() { _owed = 0.0; }

private:
    double _owed = 0.0;
};

}  // namespace engine
