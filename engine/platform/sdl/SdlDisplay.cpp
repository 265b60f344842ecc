/*
 * Opens an SDL drawing target and ties an SdlRenderer to it, in one of three ways: a resizable
 * window, a hidden window with an accelerated renderer, or a plain memory surface. Display::open
 * calls create, which picks the way from the options; the one that succeeds ends in adoptRenderer,
 * which records what SDL really gave. A failed attempt leaves its reason in a shared string that
 * becomes the error, and the destructor releases whatever had been opened.
 */
#include "engine/platform/sdl/SdlDisplay.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr Size kDesign{800.f, 480.f};

}  // namespace

Result<std::unique_ptr<Display>> Display::open(const DisplayOptions& options) {
    auto made = SdlDisplay::create(options);
    if (!made.ok()) return Result<std::unique_ptr<Display>>::failure(made.error());
    return std::unique_ptr<Display>(std::move(made).value());
}

Result<std::unique_ptr<SdlDisplay>> SdlDisplay::create(const DisplayOptions& options) {
    std::unique_ptr<SdlDisplay> d(new SdlDisplay());
    std::string why;
    bool ok = false;
    if (!options.headless) {
        ok = d->openWindowed(options, why);
    } else {
        // Accelerated offscreen first (Mesa's EGL works without a display); a plain
        // surface needs nothing at all, so headless always has somewhere to draw.
        if (options.renderer == RendererChoice::Auto) ok = d->openOffscreenWindow(options, why);
        // After a failed first attempt why already holds its reason; openSurface adds to it, so
        // the final error names both.
        if (!ok) ok = d->openSurface(options, why);
    }
    if (!ok) return Result<std::unique_ptr<SdlDisplay>>::failure("display: " + why);
    return d;
}

SdlDisplay::~SdlDisplay() {
    // SdlRenderer works on the raw SDL renderer, so it goes first, and the raw renderer goes
    // before the window or surface it draws to. The null checks let this run after an attempt that
    // stopped halfway.
    _renderer.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_surface) SDL_FreeSurface(_surface);
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::initVideo(const char* driver, std::string& why) {
    if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("cannot start video (") + SDL_GetError() + ")";
        return false;
    }
    _videoInit = true;
    return true;
}

void SdlDisplay::adoptRenderer(SDL_Renderer* r) {
    _sdlRenderer = r;
    // Zeroed first, so a failed query reads as unknown, unaccelerated and without vsync. The flags
    // tell what SDL granted, which may be less than was asked for.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    _name = info.name ? info.name : "unknown";
    _accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    _renderer = std::make_unique<SdlRenderer>(r, kDesign);
}

bool SdlDisplay::openWindowed(const DisplayOptions& o, std::string& why) {
    if (!initVideo(nullptr, why)) return false;
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, flags);
    if (!_window) {
        why = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_Renderer* r = nullptr;
    if (o.renderer == RendererChoice::Auto) {
        Uint32 rf = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (o.vsync) rf |= SDL_RENDERER_PRESENTVSYNC;
        r = SDL_CreateRenderer(_window, -1, rf);
    }
    // Reached when the choice is not Auto or the accelerated renderer failed; vsync is not asked
    // for here.
    if (!r) r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        why = std::string("cannot create a renderer (") + SDL_GetError() + ")";
        return false;
    }
    adoptRenderer(r);
    return true;
}

bool SdlDisplay::openOffscreenWindow(const DisplayOptions& o, std::string& why) {
    // A driver named in the environment wins: someone debugging wants exactly that one.
    if (!initVideo(std::getenv("SDL_VIDEODRIVER") ? nullptr : "offscreen", why)) return false;
    _window = SDL_CreateWindow(o.title.c_str(), 0, 0, o.width, o.height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = _window ? SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                              : nullptr;
    if (!r) {
        // The error text is taken before the cleanup, whose SDL calls could replace it. Window and
        // video are then undone so that openSurface starts afresh and the destructor does not
        // release them twice.
        why = std::string("no accelerated offscreen renderer (") + SDL_GetError() + ")";
        if (_window) SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoInit = false;
        return false;
    }
    adoptRenderer(r);
    _renderer->setPresentEnabled(false);
    return true;
}

bool SdlDisplay::openSurface(const DisplayOptions& o, std::string& why) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    if (!r) {
        why += std::string(why.empty() ? "" : "; ") + "no software renderer either (" + SDL_GetError() + ")";
        return false;
    }
    adoptRenderer(r);
    _renderer->setPresentEnabled(false);
    return true;
}

Size SdlDisplay::outputPixels() const {
    int w = 0, h = 0;
    // With high DPI this can exceed the window's size: 800x480 at a scale of 2 gives 1600x960.
    SDL_GetRendererOutputSize(_sdlRenderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
