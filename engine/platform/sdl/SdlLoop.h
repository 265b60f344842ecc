#pragma once
// The application loop on SDL, shared by the desktop and the browser: one displayed
// frame per iterate(), windowed or headless, each running the fixed steps its time owes.
// The desktop runner (engine/platform/desktop) calls iterate() in a loop of its own; the
// web runner (engine/platform/web) lets the browser call it once per animation frame.

#include <SDL.h>

#include <functional>
#include <memory>

#include "engine/core/FixedStep.h"
#include "engine/platform/Application.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/InputMapper.h"
#include "engine/storage/Result.h"

namespace engine {

class Director;
class SdlDisplay;
class SdlGamepad;
class SdlVirtualPad;

// What differs between the runners' windows.
struct LoopRules {
    // Whether a window event means the player left (the game goes to the background)
    // or came back.
    bool (*playerLeft)(Uint8 windowEvent) = nullptr;
    bool (*playerCameBack)(Uint8 windowEvent) = nullptr;
    // Set: asked before each displayed frame; a true answer ends the run there.
    bool (*stopRequested)() = nullptr;
    // Set: a key the window itself answers (the desktop's fullscreen switch), which
    // then reaches neither the game nor the pad.
    bool (*isWindowKey)(const SDL_Event& e) = nullptr;
    void (*windowKey)() = nullptr;
};

class SdlLoop {
public:
    SdlLoop(Application& app, const RunOptions& options, SdlDisplay& display, LoopRules rules);
    ~SdlLoop();

    bool headless() const { return _options.headless; }
    bool inBackground() const { return _inBackground; }

    // Once before the first iterate().
    void start();
    // One displayed frame: the window's events, then the steps the clock owes, drawing
    // the last of them. False once the run is over.
    bool iterate();
    // Waits between displayed frames (a desktop loop only: a browser paces itself).
    void pace();
    // After the last iterate(): the scenes leave (and release what they hold) while the
    // renderer still exists. The run's status.
    int finish();

private:
    double headlessFrameSeconds() const;
    bool step(bool lastOfFrame);
    int runFrame(uint64_t frame, bool lastOfFrame);
    int saveShot(const std::string& path);
    void pumpEvents();
    void pumpControllerEvents();
    void tellGamepadChange();
    void handle(const SDL_Event& e);

    Application& _app;
    const RunOptions& _options;
    SdlDisplay& _display;
    LoopRules _rules;
    Director& _director;
    InputMapper _input;
    std::unique_ptr<SdlGamepad> _gamepad;
    std::unique_ptr<SdlVirtualPad> _virtualPad;
    FixedStep _steps;
    double _last = 0.0;
    uint64_t _frame = 0;
    int _stepsThisFrame = 0;
    bool _inBackground = false;
    int _status = 0;
    GamepadState _toldGamepad;
};

// What both runners do before the first frame: the decoders and the text rasteriser,
// the audio device (none headless), the display with its renderer attached to the
// director, `beforeLaunch` (a runner's own set-up of the window), and the application's
// launch. The display, or the failure's message (already written to stderr, as
// launching's is).
Result<std::unique_ptr<SdlDisplay>> openRun(Application& app, const RunOptions& options,
                                            const std::function<void(SdlDisplay&)>& beforeLaunch = {});
// After the loop: the renderer leaves the director, and the caller's after-run work
// gives the status the run reports.
int closeRun(const RunOptions& options, int status);

// Seconds on the performance counter.
double nowSeconds();

}  // namespace engine
