#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The sprite's drawn quad as four corners, interpolated at (s, t) in its unit square.
struct Quad {
    Vertex bl, br, tl, tr;

    Vertex at(float s, float t) const {
        auto mix = [](const Vec2& a, const Vec2& b, float k) { return a + (b - a) * k; };
        const Vec2 bottomPos = mix(bl.position, br.position, s), topPos = mix(tl.position, tr.position, s);
        const Vec2 bottomUv = mix(bl.texCoord, br.texCoord, s), topUv = mix(tl.texCoord, tr.texCoord, s);
        return {mix(bottomPos, topPos, t), bl.color, mix(bottomUv, topUv, t)};
    }
};

// Where a ray from the square's centre at `angle` (radians clockwise from straight up)
// leaves the unit square.
Vec2 edgePoint(float angle) {
    const Vec2 d(std::sin(angle), std::cos(angle));
    const float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f, 0.5f) + d * k;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) {
    _percentage = std::clamp(std::isfinite(percent) ? percent : 0.f, 0.f, 100.f);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_sprite || !_sprite->getTexture() || _percentage <= 0.f) return;
    if (_type == Type::Radial) {
        drawRadial(renderer, nodeToWorld);
    } else {
        drawBar(renderer, nodeToWorld);
    }
}

// Tint and opacity are the sprite's own, under this node's displayed ones.
static Quad spriteQuad(const Sprite& sprite, const Color3B& tint, uint8_t opacity, const Vertex q[4]) {
    const Color3B c = sprite.getColor();
    const Color4B color(static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
                        static_cast<uint8_t>(c.b * tint.b / 255),
                        static_cast<uint8_t>(sprite.getOpacity() * opacity / 255));
    Quad quad{q[0], q[1], q[2], q[3]};
    for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) v->color = color;
    return quad;
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld) const {
    Vertex corners[4];
    _sprite->buildQuad(corners, nodeToWorld);
    const Quad quad = spriteQuad(*_sprite, getDisplayedColor(), getDisplayedOpacity(), corners);
    const float sweep = 2.f * kPi * _percentage / 100.f;
    // The outline from 12 o'clock clockwise: every corner the sweep has passed, then its end.
    // At most the top, four corners and the sweep's end: fixed arrays, nothing allocated.
    Vec2 outline[6] = {Vec2(0.5f, 1.f)};
    size_t points = 1;
    const Vec2 cornerOrder[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const float cornerAngle = kPi * (0.25f + 0.5f * static_cast<float>(i));
        if (cornerAngle < sweep) outline[points++] = cornerOrder[i];
    }
    outline[points++] = edgePoint(sweep);
    const Vertex centre = quad.at(0.5f, 0.5f);
    Vertex tris[15];
    size_t count = 0;
    for (size_t i = 0; i + 1 < points; ++i) {
        tris[count++] = centre;
        tris[count++] = quad.at(outline[i].x, outline[i].y);
        tris[count++] = quad.at(outline[i + 1].x, outline[i + 1].y);
    }
    renderer.drawTriangles(_sprite->getTexture(), tris, count, _sprite->getBlendFunc());
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& nodeToWorld) const {
    Vertex corners[4];
    _sprite->buildQuad(corners, nodeToWorld);
    const Quad quad = spriteQuad(*_sprite, getDisplayedColor(), getDisplayedOpacity(), corners);
    const float s = _percentage / 100.f;
    const Vertex bl = quad.at(0, 0), br = quad.at(s, 0), tl = quad.at(0, 1), tr = quad.at(s, 1);
    const Vertex tris[6] = {bl, br, tl, tl, br, tr};
    renderer.drawTriangles(_sprite->getTexture(), tris, 6, _sprite->getBlendFunc());
}

}  // namespace engine
