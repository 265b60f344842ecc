/*
 * Holds the SDL objects one display owns and answers the Display calls from them, passing captures
 * and timing on to the SdlRenderer. An object is made only through create, which returns it after
 * an open method has filled in the renderers; the accessors rely on that and do not check for
 * null.
 */
#pragma once
// The SDL window (or offscreen surface) behind a Display, with its SdlRenderer.

#include <SDL.h>

#include <memory>

#include "engine/platform/Display.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

class SdlDisplay : public Display {
public:
    static Result<std::unique_ptr<SdlDisplay>> create(const DisplayOptions& options);
    ~SdlDisplay() override;

    Renderer& renderer() override { return *_renderer; }
    SdlRenderer& sdlRenderer() { return *_renderer; }
    // The SDL renderer under it, for the benchmarks' raw baseline.
    SDL_Renderer* sdlHandle() const { return _sdlRenderer; }
    std::string rendererName() const override { return _name; }
    bool isAccelerated() const override { return _accelerated; }
    bool hasVsync() const override { return _vsync; }
    Size outputPixels() const override;
    void captureNextFrame() override { _renderer->captureNextFrame(); }
    std::optional<Image> takeCapture() override { return _renderer->takeCapture(); }
    double lastRenderMs() const override { return _renderer->lastRenderMs(); }

    // Null for the plain offscreen surface.
    SDL_Window* window() const { return _window; }
    // False for the plain surface, which needs no SDL video subsystem.
    bool videoInitialised() const { return _videoInit; }

private:
    SdlDisplay() = default;
    bool openWindowed(const DisplayOptions& o, std::string& why);
    bool openOffscreenWindow(const DisplayOptions& o, std::string& why);
    bool openSurface(const DisplayOptions& o, std::string& why);
    bool initVideo(const char* driver, std::string& why);
    void adoptRenderer(SDL_Renderer* r);

    SDL_Window* _window = nullptr;
    // Set only by openSurface; a display that opened has either this or _window, not both.
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::string _name;
    bool _accelerated = false;
    bool _vsync = false;
    // True while this object owes SDL one matching video shutdown.
    bool _videoInit = false;
};

}  // namespace engine
