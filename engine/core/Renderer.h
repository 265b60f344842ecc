#pragma once
// What a node draws through. The director brackets each frame with beginFrame and
// endFrame and visits the running scene in between; the render module implements
// the drawing primitives on top of the platform's GPU backend.

#include "engine/core/Geometry.h"

namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
