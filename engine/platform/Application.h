#pragma once
// The game's entry from the engine, and the loop that drives it.
//
// runApplication opens the window (or, headless, an offscreen renderer), installs the
// picture decoder, attaches the renderer to the director, calls
// applicationDidFinishLaunching once and then runs frames until the director ends,
// the window closes or the frame budget is spent.
//
// Both modes advance the game in fixed 1/60 s steps (FixedStep); a "frame" below is
// one such step, which is what --frames, screenshots and input scripts count.
// Windowed: each displayed frame runs the steps the wall clock owes and draws the last
// (vsync where the display offers it); focus loss sends the application to the
// background (touches cancelled, no steps) and focus gain brings it back.
// Headless: no window and no display needed; steps run as fast as the machine allows,
// and a step is only drawn when a screenshot is due.
//
// In a browser the page's event loop calls the displayed frames, so runApplication does
// not return there: what comes after a run belongs in RunOptions::finished, which every
// platform calls once the loop is over.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Gamepad.h"

namespace engine {

class InputListener;

class Application {
public:
    virtual ~Application() = default;
    // False aborts the run (runApplication then returns 1).
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

struct RunOptions {
    bool headless = false;
    uint64_t frames = 0;                          // stop after this many frames; 0: unbounded
    std::map<uint64_t, std::string> screenshots;  // frame number (1 = first) → PNG path
    int windowWidth = 800;                        // window size in screen points
    int windowHeight = 480;
    std::string title = "Kaelun";
    // Hears the window's input as the engine receives it (e.g. a session recorder).
    InputListener* inputListener = nullptr;
    // Runs before each step with its number, after the input that step will see arrived;
    // a replay hands the engine that step's recorded input here.
    std::function<void(uint64_t step)> beforeStep;
    // Headless only: the seconds one displayed frame stands for. The default shows every
    // step; 1/144 plays a 144 Hz display, 1/30 a 30 Hz one (several steps a frame).
    double headlessFrameSeconds = 0.0;
    // A virtual game controller plugged in at start, whose buttons and sticks take these
    // states from their frame on (headless too): controller play without a controller.
    std::map<uint64_t, GamepadState> virtualPad;
    // Called with the run's status after the last frame (the scenes gone); its result is
    // the status runApplication reports.
    std::function<int(int)> finished;
};

// Times in milliseconds, counted in constant memory however long the run: buckets
// 0.5 % wide from 1 µs to about 30 s (shorter times count as 1 µs, longer as the top).
class TimeHistogram {
public:
    TimeHistogram();
    void add(double ms);
    uint64_t size() const { return _count; }
    // Nearest rank: the bucket of the smallest sample with at least p % (0–100) of the
    // samples at or below it, as its middle (within 0.25 % of the sample), kept inside
    // the smallest and largest sample seen; 0 when empty.
    double percentile(double p) const;

private:
    std::vector<uint64_t> _buckets;
    uint64_t _count = 0;
    double _min = 0.0;
    double _max = 0.0;
};

// Per-frame timings of the last run, for the report.
struct FrameStats {
    uint64_t frames = 0;           // steps run
    uint64_t displayedFrames = 0;  // passes of the loop outside the background, steps or none
    TimeHistogram updateMs;  // every frame: game clock, actions, scheduler
    TimeHistogram renderMs;  // every drawn frame: visit, batching, present
    unsigned lastDrawCalls = 0;
    double updateP50() const { return updateMs.percentile(50); }
    double updateP99() const { return updateMs.percentile(99); }
    double renderP50() const { return renderMs.percentile(50); }
    double renderP99() const { return renderMs.percentile(99); }
};

// 0 on a normal end; non-zero with a one-line message on stderr when the window or
// renderer cannot be made, launching fails, or a screenshot cannot be written.
int runApplication(Application& app, const RunOptions& options);
// Timings of the last runApplication.
const FrameStats& lastRunFrameStats();

}  // namespace engine
