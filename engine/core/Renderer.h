#pragma once
// What a node draws through. The director brackets each frame with beginFrame and
// endFrame and visits the running scene in between; the platform implements these
// primitives on its GPU backend (engine/platform/sdl), and tests may record them.
//
// Coordinates: every position handed to a renderer is in world design points of the
// 800 × 480 space, origin lower left, y up. The renderer alone maps them to pixels
// (stretched to the output in x and y independently: exact fit).
//
// Textures: texture coordinates are normalised, u to the right and v DOWN the image
// (v = 0 is the first row of the picture file), whatever the backend does inside.
// Colours are straight (not premultiplied) alpha; a vertex colour multiplies the
// texel (white keeps the picture as it is).

#include <cstddef>
#include <cstdint>

#include "engine/core/Geometry.h"

namespace engine {

class Texture2D;

struct Vertex {
    Vec2 position;           // world design points
    Color4B color;           // multiplies the texel; alpha is opacity
    Vec2 texCoord;           // normalised; ignored without a texture
};

enum class BlendMode {
    Normal,    // src·a + dst·(1 − a): pictures with transparency
    Additive,  // src·a + dst: glows, flashes
    Multiply,  // src·dst + dst·(1 − a): shading
    Opaque,    // src replaces dst, alpha included
};

// What drawTriangles does to the current offscreen layer (see beginLayer).
enum class StencilMode {
    Off,    // paint as usual
    Erase,  // the covered pixels of the layer become fully transparent (colour, texture ignored)
    Keep,   // the covered pixels are marked; at endLayer only marked pixels survive
};

struct RenderStats {
    unsigned drawCalls = 0;   // batches handed to the GPU in the last finished frame
    unsigned triangles = 0;
    unsigned layers = 0;      // offscreen layers composited
    unsigned texturesOnGpu = 0;  // pictures the backend holds a copy of after the frame
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Clears to the clear colour (opaque black unless set).
    virtual void beginFrame() = 0;
    // Flushes what is batched and presents (or keeps the frame for a screenshot).
    virtual void endFrame() = 0;
    virtual void setClearColor(const Color4B& color) = 0;

    // `count` vertices, three per triangle (a count that is not a multiple of three drops
    // the incomplete tail). Consecutive calls with the same texture, blend mode, scissor
    // and layer are merged into one GPU call. A null texture draws flat vertex colours.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count,
                               BlendMode blend) = 0;

    // Limits drawing to a rectangle in world design points until the matching pop.
    // Nested boxes intersect; an empty or inverted box draws nothing.
    virtual void pushScissor(const Rect& designRect) = 0;
    virtual void popScissor() = 0;

    // Offscreen layers, for clipping by a shape: beginLayer redirects everything drawn
    // up to the matching endLayer into a new transparent picture the size of the screen;
    // endLayer composites it (normal blending) onto whatever was the target before.
    // Layers nest. The stencil mode belongs to the current layer and starts Off; outside
    // any layer it is always Off.
    virtual void beginLayer() = 0;
    virtual void setStencilMode(StencilMode mode) = 0;
    virtual void endLayer() = 0;

    // Counters of the last finished frame.
    virtual RenderStats lastFrameStats() const = 0;
};

}  // namespace engine
