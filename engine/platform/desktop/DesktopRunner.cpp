// The desktop's runner: the shared loop (engine/platform/sdl/SdlLoop) in a loop of its
// own, until the director ends, the window closes, the frame budget is spent or a stop
// signal comes.

#include <csignal>
#include <cstdio>

#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowMode.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlLoop.h"

namespace engine {
namespace {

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

bool stopRequested() {
    if (g_stopSignal == 0) return false;
    std::fprintf(stderr, "stopping: %s\n", g_stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
    return true;
}

// A desktop window rests while another window has the keyboard or it is minimised.
bool playerLeft(Uint8 event) { return event == SDL_WINDOWEVENT_FOCUS_LOST || event == SDL_WINDOWEVENT_MINIMIZED; }
bool playerCameBack(Uint8 event) { return event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_RESTORED; }

// F11, or Alt+Enter as on many desktop games (Enter alone stays the pad's Start).
bool isFullscreenToggle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Scancode key = e.key.keysym.scancode;
    return key == SDL_SCANCODE_F11 || ((key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) &&
                                       (e.key.keysym.mod & KMOD_ALT) != 0);
}

void toggleFullscreen() { WindowMode::toggle(); }

// Fullscreen on the desktop's own size, so the mode switch is instant and the game's
// exact fit stretches over it.
void installWindowMode(SDL_Window* window) {
    if (!window) return WindowMode::install(nullptr);
    WindowMode::install([window](bool on) {
        return SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
    });
}

}  // namespace

int runApplication(Application& app, const RunOptions& options) {
    // Caught from the very start, so a signal that comes while the game is still
    // launching is kept for the first frame rather than lost; SDL must not put its own
    // handlers (which turn the signals into quit events) in their place.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchStopSignals(true);
    struct StopSignalsOnLeave {
        ~StopSignalsOnLeave() { catchStopSignals(false); }
    } stopSignalsOnLeave;

    struct WindowModeOnLeave {
        ~WindowModeOnLeave() { WindowMode::install(nullptr); }
    } windowModeOnLeave;
    auto display = openRun(app, options, [&options](SdlDisplay& d) {
        if (!options.headless) installWindowMode(d.window());
    });
    if (!display.ok()) return closeRun(options, 1);
    SdlLoop loop(app, options, *display.value(),
                 LoopRules{playerLeft, playerCameBack, stopRequested, isFullscreenToggle, toggleFullscreen});
    loop.start();
    while (loop.iterate()) loop.pace();
    return closeRun(options, loop.finish());
}

// Other programs may open the same files (a second copy of the game, a test, a tool).
bool filesAreSharedWithOtherProcesses() { return true; }
// The command line is typed, so every option is meant.
bool commandLineIsAnAddress() { return false; }
// The window can fill the screen (F11, Alt+Enter, the settings' switch).
bool windowCanGoFullscreen() { return true; }
bool runnerHasThreads() { return true; }

}  // namespace engine
