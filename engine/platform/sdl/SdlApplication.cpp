// The application loop on SDL: one displayed frame per pass, windowed or headless,
// each running the fixed steps its time owes. The desktop runs the passes in a loop of
// its own; a browser calls one per animation frame.

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Director.h"
#include "engine/core/FixedStep.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputListener.h"
#include "engine/platform/InputMapper.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowMode.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlGamepad.h"
#include "engine/platform/sdl/SdlTextRasteriser.h"
#include "engine/platform/sdl/SdlVirtualPad.h"
#include "engine/platform/zlib/ZlibInflate.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebHost.h"
#endif

namespace engine {
namespace {

// While in the background there is nothing to show and little to do.
constexpr Uint32 kBackgroundNapMs = 50;

// SIGINT and SIGTERM (Ctrl-C, `timeout`, a supervisor) end the run between frames, the
// way closing the window does: the scenes leave and save, the caller writes its report.
// A second signal while that is under way ends the process at once.
volatile std::sig_atomic_t g_stopSignal = 0;

#ifndef __EMSCRIPTEN__
void onStopSignal(int signal) {
    if (g_stopSignal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    g_stopSignal = signal;
}

void catchStopSignals(bool on) {
    g_stopSignal = 0;
    for (int signal : {SIGINT, SIGTERM}) std::signal(signal, on ? onStopSignal : SIG_DFL);
}
#endif

FrameStats& stats() {
    static FrameStats s;
    return s;
}

double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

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

#ifdef __EMSCRIPTEN__
// The page has its own fullscreen button; the desktop's keys do nothing there.
bool isFullscreenToggle(const SDL_Event&) { return false; }
void installWindowMode(SDL_Window*) {}
#else
// F11, or Alt+Enter as on many desktop games (Enter alone stays the pad's Start).
bool isFullscreenToggle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Scancode key = e.key.keysym.scancode;
    return key == SDL_SCANCODE_F11 || ((key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) &&
                                       (e.key.keysym.mod & KMOD_ALT) != 0);
}

// Fullscreen on the desktop's own size, so the mode switch is instant and the game's
// exact fit stretches over it.
void installWindowMode(SDL_Window* window) {
    if (!window) return WindowMode::install(nullptr);
    WindowMode::install([window](bool on) {
        return SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    });
}
#endif

#ifdef __EMSCRIPTEN__
// A page plays on while another window has the keyboard (a click into the address bar
// is not leaving); it rests while its tab is hidden.
bool playerLeft(Uint8 event) { return event == SDL_WINDOWEVENT_HIDDEN; }
bool playerCameBack(Uint8 event) { return event == SDL_WINDOWEVENT_SHOWN; }
#else
bool playerLeft(Uint8 event) { return event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED; }
bool playerCameBack(Uint8 event) { return event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED; }
#endif

class Loop {
public:
    Loop(Application& app, const RunOptions& options, SdlDisplay& display)
        : _app(app), _options(options), _display(display), _director(*Director::getInstance()),
          _input(_director.getTouchDispatcher(), _director.getKeypadDispatcher(), _director.getWinSize()) {
        _input.setListener(options.inputListener);
    }

    int run() {
        start();
        while (iterate()) pace();
        return finish();
    }

    bool headless() const { return _options.headless; }

    // Once before the first iterate().
    void start() {
        if (!_options.headless || !_options.virtualPad.empty()) _gamepad = std::make_unique<SdlGamepad>();
        if (!_options.virtualPad.empty()) _virtualPad = std::make_unique<SdlVirtualPad>(_options.virtualPad);
        _last = nowSeconds();
    }

    // One displayed frame: the window's events, then the steps the clock owes, drawing
    // the last of them. False once the run is over.
    bool iterate() {
        pumpEvents();
        if (g_stopSignal != 0) {
            std::fprintf(stderr, "stopping: %s\n", g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
            return false;
        }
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
        _stepsThisFrame = _steps.stepsFor(_options.headless ? headlessFrameSeconds() : elapsed);
        ++stats().displayedFrames;
        for (int i = 0; i < _stepsThisFrame; ++i) {
            if (!step(i + 1 == _stepsThisFrame)) return false;
        }
        return true;
    }

    // After the last iterate(): the scenes leave (and release what they hold) while the
    // renderer still exists.
    int finish() {
        _director.end();
        _director.mainLoop(0.f, false);
        return _status;
    }

private:
    double headlessFrameSeconds() const {
        return _options.headlessFrameSeconds > 0.0 ? _options.headlessFrameSeconds : FixedStep::kStepSeconds;
    }

    // One step; false when it was the run's last (its frame budget, an ended director, a failure).
    bool step(bool lastOfFrame) {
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

    // Waits between displayed frames. Headless never waits; a drawn frame on a vsync
    // display has waited in its present already.
    void pace() {
        if (_options.headless) return;
        if (_inBackground) {
            SDL_Delay(kBackgroundNapMs);
            return;
        }
        if (_stepsThisFrame > 0 && _display.hasVsync()) return;
        const double left = _steps.secondsToNextStep() - (nowSeconds() - _last);
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }

    int runFrame(uint64_t frame, bool lastOfFrame) {
        auto shot = _options.screenshots.find(frame);
        const bool wanted = shot != _options.screenshots.end();
        // A window shows the last step of each displayed frame; headless draws only the
        // steps someone will look at.
        const bool draw = wanted || (!_options.headless && lastOfFrame);
        if (wanted) _display.captureNextFrame();
        const double before = nowSeconds();
        _director.mainLoop(static_cast<float>(FixedStep::kStepSeconds), draw);
        const double totalMs = (nowSeconds() - before) * 1000.0;
        const double renderMs = draw ? _display.lastRenderMs() : 0.0;
        FrameStats& s = stats();
        s.frames = frame;
        s.updateMs.add(std::max(0.0, totalMs - renderMs));
        if (draw) {
            s.renderMs.add(renderMs);
            s.lastDrawCalls = _display.renderer().lastFrameStats().drawCalls;
        }
        if (wanted) return saveShot(shot->second);
        return 0;
    }

    int saveShot(const std::string& path) {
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
    void pumpControllerEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (_gamepad && _gamepad->handle(e)) continue;
            if (!_options.headless) handle(e);
        }
        tellGamepadChange();
    }

    void pumpEvents() {
        if (_options.headless && _virtualPad) return;  // each step pumps the virtual controller
        if (!_display.videoInitialised()) return;
        if (SDL_Window* w = _display.window()) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            _input.setWindowSize(static_cast<float>(ww), static_cast<float>(wh));
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (_options.headless) continue;  // no one is at a hidden window
            if (isFullscreenToggle(e)) {
                WindowMode::toggle();
                continue;
            }
            if (_gamepad && _gamepad->handle(e)) continue;
            handle(e);
        }
        tellGamepadChange();
    }

    // The controller is read as a state each step, so a listener hears it as states.
    void tellGamepadChange() {
        if (!_options.inputListener || Gamepad::state() == _toldGamepad) return;
        _toldGamepad = Gamepad::state();
        _options.inputListener->gamepadChanged(_toldGamepad);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: _director.end(); break;
            case SDL_MOUSEBUTTONDOWN:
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
            case SDL_FINGERDOWN: _input.fingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
            case SDL_FINGERMOTION: _input.fingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
            case SDL_FINGERUP: _input.fingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y); break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) _input.keyDown(keyOf(e.key.keysym.sym));
                break;
            case SDL_APP_WILLENTERBACKGROUND: _input.focusLost(&_app); break;
            case SDL_APP_DIDENTERFOREGROUND: _input.focusGained(&_app); break;
            case SDL_WINDOWEVENT:
                if (playerLeft(e.window.event)) _input.focusLost(&_app);
                else if (playerCameBack(e.window.event)) _input.focusGained(&_app);
                break;
            default: break;
        }
    }

    Application& _app;
    const RunOptions& _options;
    SdlDisplay& _display;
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

// The end of every run, however it ended: the caller's after-run work, and on a browser
// the saves' last copy and the page's word that the run is over.
int ended(const RunOptions& options, int status) {
    if (options.finished) status = options.finished(status);
#ifdef __EMSCRIPTEN__
    web::persistSavesIfChanged();
    web::announceRunEnded(status);
#endif
    return status;
}

#ifdef __EMSCRIPTEN__
// A headless run in a browser does this many seconds of frames per animation frame, so
// a long scripted run is not held to the display's rate.
constexpr double kHeadlessSliceSeconds = 0.025;

// What a browser run keeps between the calls the browser makes: runApplication has
// returned to the page's event loop by then.
struct BrowserRun {
    std::unique_ptr<SdlDisplay> display;
    std::unique_ptr<Loop> loop;
    const RunOptions* options;
};

void browserIteration(void* arg) {
    auto* run = static_cast<BrowserRun*>(arg);
    const double until = nowSeconds() + (run->loop->headless() ? kHeadlessSliceSeconds : 0.0);
    bool going = run->loop->iterate();
    while (going && nowSeconds() < until) going = run->loop->iterate();
    web::persistSavesIfChanged();
    if (going) return;
    emscripten_cancel_main_loop();
    int status = run->loop->finish();
    Director::getInstance()->setRenderer(nullptr);
    run->loop.reset();
    run->display.reset();
    ended(*run->options, status);
    delete run;
}

// Hands the loop to the browser and does not return: the call unwinds to the page's
// event loop, leaving the callers' locals in place for the frames that use them.
[[noreturn]] void runInBrowser(Application& app, const RunOptions& options, std::unique_ptr<SdlDisplay> display) {
    auto* run = new BrowserRun{std::move(display), nullptr, &options};
    run->loop = std::make_unique<Loop>(app, options, *run->display);
    run->loop->start();
    web::announceRunStarted();
    emscripten_set_main_loop_arg(browserIteration, run, 0, 1);
    std::abort();  // not reached
}
#endif

}  // namespace

const FrameStats& lastRunFrameStats() { return stats(); }

int runApplication(Application& app, const RunOptions& options) {
#ifndef __EMSCRIPTEN__
    // Caught from the very start, so a signal that comes while the game is still
    // launching is kept for the first frame rather than lost; SDL must not put its own
    // handlers (which turn the signals into quit events) in their place.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchStopSignals(true);
    struct StopSignalsOnLeave {
        ~StopSignalsOnLeave() { catchStopSignals(false); }
    } stopSignalsOnLeave;
#endif
    stats() = FrameStats();
    installImageDecoder();
    installZlibInflater();
    installSdlTextRasteriser();
    // Headless runs have no audio device: the silent backend records what was asked.
    if (!options.headless) installSdlAudio();
    DisplayOptions d;
    d.headless = options.headless;
    d.width = options.headless ? 800 : options.windowWidth;
    d.height = options.headless ? 480 : options.windowHeight;
    d.title = options.title;
    auto display = SdlDisplay::create(d);
    if (!display.ok()) {
        std::fprintf(stderr, "%s\n", display.error().c_str());
        return ended(options, 1);
    }
    Director* director = Director::getInstance();
    director->setRenderer(&display.value()->renderer());
    if (!options.headless) installWindowMode(display.value()->window());
    struct WindowModeOnLeave {
        ~WindowModeOnLeave() { WindowMode::install(nullptr); }
    } windowModeOnLeave;
    int status = 0;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "the application did not finish launching\n");
        status = 1;
    } else {
#ifdef __EMSCRIPTEN__
        runInBrowser(app, options, std::move(display).value());
#else
        status = Loop(app, options, *display.value()).run();
#endif
    }
    director->setRenderer(nullptr);
    return ended(options, status);
}

}  // namespace engine
