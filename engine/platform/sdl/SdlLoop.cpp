// The application loop on SDL, shared by both runners (see SdlLoop.h).

#include "engine/platform/sdl/SdlLoop.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/platform/InputListener.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlGamepad.h"
#include "engine/platform/sdl/SdlTextRasteriser.h"
#include "engine/platform/sdl/SdlVirtualPad.h"
#include "engine/platform/zlib/ZlibInflate.h"

namespace engine {
namespace {

// While in the background there is nothing to show and little to do.
constexpr Uint32 kBackgroundNapMs = 50;

// One record for the whole process: openRun() resets it, runFrame() fills it, and it stays
// readable after the loop is gone.
FrameStats& stats() {
    static FrameStats s;
    return s;
}

// Uses key codes, which follow the keyboard layout, unlike the scan codes SdlGamepad reads for the
// pad.
PlatformKey keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return PlatformKey::Escape;
        case SDLK_BACKSPACE: return PlatformKey::Backspace;
        case SDLK_AC_BACK: return PlatformKey::AndroidBack;
        case SDLK_F1: return PlatformKey::F1;
        case SDLK_MENU: return PlatformKey::Menu;
        default: return PlatformKey::Other;
    }
}

}  // namespace

// The counter's starting point is arbitrary, so only the difference between two calls means
// anything.
double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

const FrameStats& lastRunFrameStats() { return stats(); }

SdlLoop::SdlLoop(Application& app, const RunOptions& options, SdlDisplay& display, LoopRules rules)
    : _app(app), _options(options), _display(display), _rules(rules), _director(*Director::getInstance()),
      _input(_director.getTouchDispatcher(), _director.getKeypadDispatcher(), _director.getWinSize()) {
    _input.setListener(options.inputListener);
}

SdlLoop::~SdlLoop() = default;

// A headless run gets controller input only when a virtual pad is asked for. The clock is read
// last, so that time spent on this setup does not count towards the first frame.
void SdlLoop::start() {
    if (!_options.headless || !_options.virtualPad.empty()) _gamepad = std::make_unique<SdlGamepad>();
    if (!_options.virtualPad.empty()) _virtualPad = std::make_unique<SdlVirtualPad>(_options.virtualPad);
    _last = nowSeconds();
}

// Runs one displayed frame, which may hold zero, one or several fixed steps, and returns false
// when the run is over. Events come first, so a quit request ends the run before another step is
// taken.
bool SdlLoop::iterate() {
    pumpEvents();
    if (_rules.stopRequested && _rules.stopRequested()) return false;
    if (_director.hasEnded()) return false;
    const double now = nowSeconds();
    const double elapsed = now - _last;
    _last = now;
    _inBackground = !_options.headless && !_director.isAnimating();
    if (_inBackground) {
        _steps.restart();  // the time away is not owed to the game
        _stepsThisFrame = 0;
        return true;
    }
    // Headless time is a fixed amount per frame instead of the clock, so the number of steps does
    // not depend on the machine's speed.
    _stepsThisFrame = _steps.stepsFor(_options.headless ? headlessFrameSeconds() : elapsed);
    ++stats().displayedFrames;
    for (int i = 0; i < _stepsThisFrame; ++i) {
        // Only the last step is marked for display: with three steps due, the first two normally
        // update without drawing and the third draws.
        if (!step(i + 1 == _stepsThisFrame)) return false;
    }
    return true;
}

// After end(), the director gets one more pass with no time and no drawing. The result is the
// status of the last step, so a failed screenshot reaches the caller.
int SdlLoop::finish() {
    _director.end();
    _director.mainLoop(0.f, false);
    return _status;
}

double SdlLoop::headlessFrameSeconds() const {
    return _options.headlessFrameSeconds > 0.0 ? _options.headlessFrameSeconds : FixedStep::kStepSeconds;
}

// One step; false when it was the run's last (its frame budget, an ended director, a failure).
bool SdlLoop::step(bool lastOfFrame) {
    // Steps count from 1, and the budget is tested after the step has run: with frames set to 3,
    // steps 1 and 2 return true and step 3 runs, then returns false. A budget of 0 means no limit.
    const uint64_t frame = ++_frame;
    if (_virtualPad) {
        // The pad's new state reaches the game as controller events, as a real one's would.
        _virtualPad->apply(frame);
        pumpControllerEvents();
    }
    if (_options.beforeStep) _options.beforeStep(frame);
    _status = runFrame(frame, lastOfFrame);
    if (_status != 0 || _director.hasEnded()) return false;
    return _options.frames == 0 || frame < _options.frames;
}

// Headless never waits; a drawn frame on a vsync display has waited in its present already.
void SdlLoop::pace() {
    if (_options.headless) return;
    if (_inBackground) {
        SDL_Delay(kBackgroundNapMs);
        return;
    }
    // When no step was due, nothing was presented and vsync did not wait, so the sleep below is
    // still needed to avoid spinning.
    if (_stepsThisFrame > 0 && _display.hasVsync()) return;
    // The work done since _last is taken off the wait: with 10 ms to the next step and 4 ms
    // already used, it sleeps 6 ms. The cast drops fractions of a millisecond, and waits of 1 ms
    // or less are skipped.
    const double left = _steps.secondsToNextStep() - (nowSeconds() - _last);
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

int SdlLoop::runFrame(uint64_t frame, bool lastOfFrame) {
    auto shot = _options.screenshots.find(frame);
    const bool wanted = shot != _options.screenshots.end();
    // A window shows the last step of each displayed frame; headless draws only the
    // steps someone will look at.
    const bool draw = wanted || (!_options.headless && lastOfFrame);
    // The capture must be requested before mainLoop() draws, as saveShot() collects it afterwards.
    if (wanted) _display.captureNextFrame();
    const double before = nowSeconds();
    _director.mainLoop(static_cast<float>(FixedStep::kStepSeconds), draw);
    const double totalMs = (nowSeconds() - before) * 1000.0;
    // An undrawn step has no render time of its own; reading the display here would charge it with
    // an earlier frame's.
    const double renderMs = draw ? _display.lastRenderMs() : 0.0;
    FrameStats& s = stats();
    s.frames = frame;
    // Update time is what remains after rendering: 5 ms in total with 3 ms of rendering gives 2
    // ms. The two are measured separately, so the difference is kept from going below zero.
    s.updateMs.add(std::max(0.0, totalMs - renderMs));
    if (draw) {
        s.renderMs.add(renderMs);
        s.lastDrawCalls = _display.renderer().lastFrameStats().drawCalls;
    }
    if (wanted) return saveShot(shot->second);
    return 0;
}

// Returns 0 on success and 1 on failure. step() ends the run on any non-zero status, so one
// missing or unsaved picture stops it.
int SdlLoop::saveShot(const std::string& path) {
    std::optional<Image> image = _display.takeCapture();
    if (!image) {
        std::fprintf(stderr, "%s: no frame was drawn to save\n", path.c_str());
        return 1;
    }
    Status saved = savePng(*image, path);
    if (!saved.ok()) {
        std::fprintf(stderr, "%s\n", saved.error().c_str());
        return 1;
    }
    return 0;
}

// Headless, only a virtual controller is heard; everything else is dropped.
void SdlLoop::pumpControllerEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (_gamepad && _gamepad->handle(e)) continue;
        if (!_options.headless) handle(e);
    }
    tellGamepadChange();
}

void SdlLoop::pumpEvents() {
    if (_options.headless && _virtualPad) return;  // each step pumps the virtual controller
    if (!_display.videoInitialised()) return;
    if (SDL_Window* w = _display.window()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // The size is refreshed before the events are read, so that pointer positions are handled
        // with the current window size after a resize.
        _input.setWindowSize(static_cast<float>(ww), static_cast<float>(wh));
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (_options.headless) continue;  // no one is at a hidden window
        // The runner's own window keys are taken first, so neither the pad nor the game sees them.
        if (_rules.isWindowKey && _rules.isWindowKey(e)) {
            if (_rules.windowKey) _rules.windowKey();
            continue;
        }
        // Key events come back false from the gamepad and go on to handle(), so one key can both
        // move the pad and reach the keypad dispatcher.
        if (_gamepad && _gamepad->handle(e)) continue;
        handle(e);
    }
    tellGamepadChange();
}

// The controller is read as a state each step, so a listener hears it as states.
void SdlLoop::tellGamepadChange() {
    // The last state told is remembered, so the listener hears only changes. Several events in one
    // pump are reported together as the state they leave.
    if (!_options.inputListener || Gamepad::state() == _toldGamepad) return;
    _toldGamepad = Gamepad::state();
    _options.inputListener->gamepadChanged(_toldGamepad);
}

void SdlLoop::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: _director.end(); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches. Those carry SDL_TOUCH_MOUSEID and are
            // skipped, since the finger events below already report the same touch.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                _input.mouseDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                _input.mouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                _input.mouseUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            }
            break;
        // Finger positions are normally fractions of the window, from 0 to 1, whereas the mouse
        // positions above are in window units.
        case SDL_FINGERDOWN: _input.fingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
        case SDL_FINGERMOTION: _input.fingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
        case SDL_FINGERUP: _input.fingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) _input.keyDown(keyOf(e.key.keysym.sym));
            break;
        case SDL_APP_WILLENTERBACKGROUND: _input.focusLost(&_app); break;
        case SDL_APP_DIDENTERFOREGROUND: _input.focusGained(&_app); break;
        case SDL_WINDOWEVENT:
            // Which window events count as leaving or coming back is up to the runner's rules;
            // with neither rule set, window events do nothing here.
            if (_rules.playerLeft && _rules.playerLeft(e.window.event)) _input.focusLost(&_app);
            else if (_rules.playerCameBack && _rules.playerCameBack(e.window.event)) _input.focusGained(&_app);
            break;
        default: break;
    }
}

// Prepares a run and returns its display, which the caller then owns. Decoders, text and audio are
// installed before the application launches, so it can use them while it starts up. Both failures
// are printed here as well as returned.
Result<std::unique_ptr<SdlDisplay>> openRun(Application& app, const RunOptions& options,
                                            const std::function<void(SdlDisplay&)>& beforeLaunch) {
    using R = Result<std::unique_ptr<SdlDisplay>>;
    stats() = FrameStats();
    installImageDecoder();
    installZlibInflater();
    installSdlTextRasteriser();
    // Headless runs have no audio device: the silent backend records what was asked.
    if (!options.headless) installSdlAudio();
    DisplayOptions d;
    d.headless = options.headless;
    // Headless runs use a fixed 800 by 480 and ignore the window options.
    d.width = options.headless ? 800 : options.windowWidth;
    d.height = options.headless ? 480 : options.windowHeight;
    d.title = options.title;
    auto display = SdlDisplay::create(d);
    if (!display.ok()) {
        std::fprintf(stderr, "%s\n", display.error().c_str());
        return R::failure(display.error());
    }
    // The director holds a plain pointer into the display, so it must be set before the launch and
    // cleared before the display is destroyed.
    Director::getInstance()->setRenderer(&display.value()->renderer());
    if (beforeLaunch) beforeLaunch(*display.value());
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "the application did not finish launching\n");
        // The display is destroyed on return, so the director must let go of its renderer first.
        Director::getInstance()->setRenderer(nullptr);
        return R::failure("the application did not finish launching");
    }
    return R(std::move(display).value());
}

// Call this while the display still exists, so the director never keeps a pointer to a destroyed
// renderer. A finished callback, if set, receives the status and decides the final one.
int closeRun(const RunOptions& options, int status) {
    Director::getInstance()->setRenderer(nullptr);
    return options.finished ? options.finished(status) : status;
}

}  // namespace engine
