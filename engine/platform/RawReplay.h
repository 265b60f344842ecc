#pragma once
// The baseline the renderer benchmarks measure the engine against: a frame the game drew
// through a RecordingRenderer, drawn again straight with SDL on a display's own renderer.
// Same vertices, clip boxes, blend modes and pictures; the vertices are converted to
// pixels once, consecutive batches of one picture, blend and box go out as one call, and
// none of the engine's renderer or scene walk runs. Stencil layers are drawn as plain
// batches (a battle frame has none).

#include <memory>
#include <vector>

#include "engine/platform/Display.h"
#include "engine/render/RecordingRenderer.h"

namespace engine {

class RawReplay {
public:
    virtual ~RawReplay() = default;
    // Uploads the frame's pictures to `display`'s renderer; null when it is not an SDL
    // display or a picture does not upload.
    static std::unique_ptr<RawReplay> create(Display& display, const std::vector<RecordingRenderer::Draw>& draws);
    // Clears, draws every batch under its box, and waits until the renderer is done.
    virtual void drawFrame() = 0;
    virtual size_t calls() const = 0;
};

// Waits until `display`'s renderer has drawn everything asked of it (one pixel is read
// back), so a timed frame includes the drawing itself on every backend.
void finishDrawing(Display& display);

}  // namespace engine
