// The application loop on SDL: one frame per pass, windowed or headless.

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <memory>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputMapper.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlGamepad.h"
#include "engine/platform/sdl/SdlTextRasteriser.h"
#include "engine/platform/zlib/ZlibInflate.h"

namespace engine {
namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;
// A frame longer than this (a dragged window, a debugger stop) counts as this long, so
// the game does not leap ahead.
constexpr double kLongestStep = 0.1;

// SIGINT and SIGTERM (Ctrl-C, `timeout`, a supervisor) end the run between frames, the
// way closing the window does: the scenes leave and save, the caller writes its report.
// A second signal while that is under way ends the process at once.
volatile std::sig_atomic_t g_stopSignal = 0;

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

class Loop {
public:
    Loop(Application& app, const RunOptions& options, SdlDisplay& display)
        : _app(app), _options(options), _display(display), _director(*Director::getInstance()),
          _input(_director.getTouchDispatcher(), _director.getKeypadDispatcher(), _director.getWinSize()) {}

    int run() {
        if (!_options.headless) _gamepad = std::make_unique<SdlGamepad>();
        double last = nowSeconds();
        for (uint64_t frame = 1; !_director.hasEnded(); ++frame) {
            pumpEvents();
            if (g_stopSignal != 0) {
                std::fprintf(stderr, "stopping: %s\n", g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
                break;
            }
            if (_director.hasEnded()) break;
            const double start = nowSeconds();
            double dt = _options.headless ? kHeadlessStep : std::min(start - last, kLongestStep);
            last = start;
            if (!_options.headless && !_director.isAnimating()) {
                SDL_Delay(50);  // in the background: nothing to show, little to do
                --frame;
                continue;
            }
            if (int failed = runFrame(frame, static_cast<float>(dt))) return failed;
            if (_options.frames != 0 && frame >= _options.frames) break;
            if (!_options.headless) pace(start);
        }
        // The scenes leave (and release what they hold) while the renderer still exists.
        _director.end();
        _director.mainLoop(0.f, false);
        return 0;
    }

private:
    int runFrame(uint64_t frame, float dt) {
        auto shot = _options.screenshots.find(frame);
        const bool wanted = shot != _options.screenshots.end();
        // Headless draws only the frames someone will look at.
        const bool draw = !_options.headless || wanted;
        if (wanted) _display.captureNextFrame();
        const double before = nowSeconds();
        _director.mainLoop(dt, draw);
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

    void pace(double frameStart) {
        const double left = _director.getAnimationInterval() - (nowSeconds() - frameStart);
        // Vsync already waits for the display; sleeping on top would only add latency.
        if (left > 0.001 && !(_display.hasVsync() && left < 0.017)) {
            SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }

    void pumpEvents() {
        if (!_display.videoInitialised()) return;
        if (SDL_Window* w = _display.window()) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            _input.setWindowSize(static_cast<float>(ww), static_cast<float>(wh));
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (_options.headless) continue;  // no one is at a hidden window
            if (_gamepad && _gamepad->handle(e)) continue;
            handle(e);
        }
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
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    _input.focusLost(&_app);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    _input.focusGained(&_app);
                }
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
};

}  // namespace

const FrameStats& lastRunFrameStats() { return stats(); }

int runApplication(Application& app, const RunOptions& options) {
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
        return 1;
    }
    Director* director = Director::getInstance();
    director->setRenderer(&display.value()->renderer());
    int status = 0;
    if (!app.applicationDidFinishLaunching()) {
        std::fprintf(stderr, "the application did not finish launching\n");
        status = 1;
    } else {
        catchStopSignals(true);
        status = Loop(app, options, *display.value()).run();
        catchStopSignals(false);
    }
    director->setRenderer(nullptr);
    return status;
}

}  // namespace engine
