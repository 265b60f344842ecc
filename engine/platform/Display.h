#pragma once
// A place to draw: a window, or an offscreen surface when headless, with its renderer.
//
// Headless tries the offscreen video driver with an accelerated (Mesa GL) renderer
// first and falls back to a software renderer on a plain surface, so it works with
// no display and no GPU. Whatever the output size, a capture is an image of the
// design size (800 × 480), taken from the rendered frame before it is presented.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"
#include "engine/render/ImageDecoder.h"
#include "engine/storage/Result.h"

namespace engine {

enum class RendererChoice { Auto, Software };

struct DisplayOptions {
    bool headless = false;
    int width = 800;            // window size in screen points (headless: the surface size)
    int height = 480;
    std::string title = "Kaelun";
    RendererChoice renderer = RendererChoice::Auto;
    bool vsync = true;
};

class Display {
public:
    static Result<std::unique_ptr<Display>> open(const DisplayOptions& options);
    virtual ~Display() = default;

    virtual Renderer& renderer() = 0;
    // "opengl", "software", ... as the backend calls itself.
    virtual std::string rendererName() const = 0;
    virtual bool isAccelerated() const = 0;
    virtual bool hasVsync() const = 0;
    virtual Size outputPixels() const = 0;

    // The next endFrame keeps a copy of the frame; takeCapture hands it over once.
    virtual void captureNextFrame() = 0;
    virtual std::optional<Image> takeCapture() = 0;
    // Milliseconds between beginFrame and endFrame of the last drawn frame.
    virtual double lastRenderMs() const = 0;
};

}  // namespace engine
