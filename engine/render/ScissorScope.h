#pragma once
// Limits drawing to a design-point rectangle for as long as it lives: a node's visit
// opens one around its usual traversal to show only part of itself (a health bar).

#include "engine/core/Renderer.h"

namespace engine {

class ScissorScope {
public:
    ScissorScope(Renderer& renderer, const Rect& designRect) : _renderer(renderer) {
        _renderer.pushScissor(designRect);
    }
    ~ScissorScope() { _renderer.popScissor(); }
    ScissorScope(const ScissorScope&) = delete;
    ScissorScope& operator=(const ScissorScope&) = delete;

private:
    Renderer& _renderer;
};

}  // namespace engine
