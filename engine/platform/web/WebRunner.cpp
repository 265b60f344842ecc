// The browser's runner: the shared loop (engine/platform/sdl/SdlLoop) called by the page's
// event loop once per animation frame, the saves copied to the browser's storage as they
// change, and the page told when the run is over. Every hook the page calls or is called
// through lives here or in WebHost.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputListener.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlLoop.h"
#include "engine/platform/web/WebHost.h"

namespace engine {
namespace {

// A headless run in a browser does this many seconds of frames per animation frame, so
// a long scripted run is not held to the display's rate.
constexpr double kHeadlessSliceSeconds = 0.025;

// A page plays on while another window has the keyboard (a click into the address bar
// is not leaving); it rests while its tab is hidden.
bool playerLeft(Uint8 event) { return event == SDL_WINDOWEVENT_HIDDEN; }
bool playerCameBack(Uint8 event) { return event == SDL_WINDOWEVENT_SHOWN; }

// What a browser run keeps between the calls the browser makes: runApplication has
// returned to the page's event loop by then.
struct BrowserRun {
    std::unique_ptr<SdlDisplay> display;
    std::unique_ptr<SdlLoop> loop;
    const RunOptions* options;
};

const RunOptions* g_options = nullptr;

// The end of every run, however it ended: the caller's after-run work, the saves' last
// copy and the page's word that the run is over.
int ended(const RunOptions& options, int status) {
    status = closeRun(options, status);
    web::persistSavesIfChanged();
    web::announceRunEnded(status);
    return status;
}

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

}  // namespace

// Hands the loop to the browser and does not return: the call unwinds to the page's
// event loop, leaving the callers' locals in place for the frames that use them.
int runApplication(Application& app, const RunOptions& options) {
    g_options = &options;
    auto display = openRun(app, options);
    if (!display.ok()) return ended(options, 1);
    auto* run = new BrowserRun{std::move(display).value(), nullptr, &options};
    run->loop = std::make_unique<SdlLoop>(app, options, *run->display, LoopRules{playerLeft, playerCameBack, nullptr});
    run->loop->start();
    web::announceRunStarted();
    emscripten_set_main_loop_arg(browserIteration, run, 0, 1);
    std::abort();  // not reached
}

// A page's file system belongs to this one run.
bool filesAreSharedWithOtherProcesses() { return false; }
// The command line carries the page's address (after the page's own options and "--").
bool commandLineIsAnAddress() { return true; }
// The page has its own fullscreen button.
bool windowCanGoFullscreen() { return false; }
// The page is built without threads unless Emscripten's are on.
bool runnerHasThreads() {
#ifdef __EMSCRIPTEN_PTHREADS__
    return true;
#else
    return false;
#endif
}

}  // namespace engine

// The page's "save recording" reads a --record session's text through this.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kaelun_recording_text() {
    static std::string text;
    const engine::InputListener* listener = engine::g_options ? engine::g_options->inputListener : nullptr;
    text = listener ? std::string(listener->transcript()) : std::string();
    return text.c_str();
}
