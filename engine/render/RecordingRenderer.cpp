/*
 * Logs draw calls together with the clip and stencil state in force at each one. Scissor and layer
 * calls keep two stacks, and drawTriangles copies their tops into its record. beginFrame clears
 * the logs but not the stacks, so a push left open carries into the next frame.
 */
#include "engine/render/RecordingRenderer.h"

#include <algorithm>

namespace engine {
namespace {

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Boxes that do not meet give zero size, not negative: x ranges 0–10 and 20–30 give x 20,
    // width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

void RecordingRenderer::beginFrame() {
    _draws.clear();
    _pushed.clear();
    _layerCalls.clear();
}

void RecordingRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count,
                                      BlendMode blend) {
    Draw d;
    d.texture = texture;
    // Vertices are copied, so callers may pass local arrays; an incomplete last triangle is
    // dropped, so 7 vertices record 6.
    d.vertices.assign(vertices, vertices + (count / 3) * 3);
    d.blend = blend;
    if (!_scissors.empty()) d.scissor = _scissors.back();
    d.stencil = _stencils.empty() ? StencilMode::Off : _stencils.back();
    d.layerDepth = static_cast<int>(_stencils.size());
    _draws.push_back(std::move(d));
}

void RecordingRenderer::pushScissor(const Rect& designRect) {
    _pushed.push_back(designRect);
    // Stores the box already clipped by its parents, so a pop restores the outer clip without
    // recomputing.
    _scissors.push_back(_scissors.empty() ? designRect : intersect(_scissors.back(), designRect));
}

void RecordingRenderer::popScissor() {
    if (!_scissors.empty()) _scissors.pop_back();
}

void RecordingRenderer::beginLayer() {
    _layerCalls.push_back(LayerCall::Begin);
    _stencils.push_back(StencilMode::Off);
}

void RecordingRenderer::setStencilMode(StencilMode mode) {
    if (!_stencils.empty()) _stencils.back() = mode;
}

void RecordingRenderer::endLayer() {
    _layerCalls.push_back(LayerCall::End);
    if (!_stencils.empty()) _stencils.pop_back();
}

}  // namespace engine
