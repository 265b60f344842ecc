/*
 * Breaks every shape into flat triangles when it is added and stores them in node space, where
 * they pile up until cleared. A draw works on a copy: it applies the transform, tint and opacity
 * there and sends everything in one call. The stored triangles stay as they were, so moving or
 * fading the node never accumulates.
 */
#include "engine/render/DrawNode.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Treats each channel as a fraction of 255, so 255 changes nothing and 200 with 128 gives 25600 /
// 255 = 100, rounded down.
Color4B scaled(const Color4B& c, const Color3B& tint, uint8_t opacity) {
    return {static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
            static_cast<uint8_t>(c.b * tint.b / 255), static_cast<uint8_t>(c.a * opacity / 255)};
}

}  // namespace

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

bool DrawNode::init() { return Node::init(); }

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color) {
    _triangles.push_back({a, color, {}});
    _triangles.push_back({b, color, {}});
    _triangles.push_back({c, color, {}});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4B& color) {
    const Vec2 dir = (to - from).normalized();
    // The unit direction turned a quarter to the left. From (0,0) to (10,0) with radius 2 it is
    // (0,2), so the strip spans y from -2 to 2.
    const Vec2 side = Vec2(-dir.y, dir.x) * radius;
    addTriangle(from - side, from + side, to - side, color);
    addTriangle(to - side, from + side, to + side, color);
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawPolygon(const Vec2* points, size_t count, const Color4B& fill, float borderWidth,
                           const Color4B& border) {
    if (!points || count < 3) return;
    if (fill.a > 0) {
        // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (size_t i = 1; i + 1 < count; ++i) addTriangle(points[0], points[i], points[i + 1], fill);
    }
    if (borderWidth > 0 && border.a > 0) {
        for (size_t i = 0; i < count; ++i) {
            // The modulo joins the last point back to the first. Half the width is the radius, so
            // a border of 4 reaches 2 to each side of the edge.
            drawSegment(points[i], points[(i + 1) % count], borderWidth * 0.5f, border);
        }
    }
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4B& color) {
    if (radius <= 0) return;
    // Enough segments that a dot the size of a joystick still reads as round.
    constexpr int kSegments = 24;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
        addTriangle(center, center + Vec2(std::cos(a0), std::sin(a0)) * radius,
                    center + Vec2(std::cos(a1), std::sin(a1)) * radius, color);
    }
}

void DrawNode::clear() { _triangles.clear(); }

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_triangles.empty()) return;
    std::vector<Vertex>& world = _world;
    world.assign(_triangles.begin(), _triangles.end());
    for (Vertex& v : world) {
        v.position = nodeToWorld.apply(v.position);
        v.color = scaled(v.color, getDisplayedColor(), getDisplayedOpacity());
    }
    renderer.drawTriangles(nullptr, world.data(), world.size(), BlendMode::Normal);
}

}  // namespace engine
