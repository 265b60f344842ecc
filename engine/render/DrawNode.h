#pragma once
// Flat-coloured shapes in node space: filled convex polygons, dots and segments.
// A polygon with an outline gets the outline drawn over its edges.

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();
    bool init() override;

    // A convex polygon (fan triangulated from the first point); fewer than 3 points draw
    // nothing. `borderWidth` 0 means no outline.
    void drawPolygon(const Vec2* points, size_t count, const Color4B& fill, float borderWidth,
                     const Color4B& border);
    void drawDot(const Vec2& center, float radius, const Color4B& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color);
    void clear();

    // The triangles drawn so far, in node space (three vertices each).
    const std::vector<Vertex>& triangles() const { return _triangles; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    DrawNode() = default;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    std::vector<Vertex> _triangles;
    std::vector<Vertex> _world;  // the triangles as last drawn, kept so a warm frame allocates nothing
};

}  // namespace engine
