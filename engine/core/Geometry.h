/*
 * Small float value types that are copied freely and hold no resources. Rectangles are built from
 * a corner point and a size, and transforms map points and rectangles from one space to another,
 * with concat() chaining a child's transform under its parent's. Equality compares floats exactly,
 * so values reached by different arithmetic may differ.
 */
#pragma once
// Points, sizes, rectangles and colours of the design space (origin lower left, y up).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Spares the square root when distances are only compared; the limit must then be squared as
    // well, such as 25 for a distance of 5.
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    // A zero vector normalises to (1, 0), the direction a stick at rest reports.
    Vec2 normalized() const {
        float len = length();
        // Also avoids dividing by zero. The result has length 1 even here, so callers can scale it
        // without a special case.
        if (len == 0.f) return {1.f, 0.f};
        return {x / len, y / len};
    }
};

using Point = Vec2;

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// Stored as the lower left corner plus a size; the far edges are computed on demand. The tests
// below expect sizes that aren't negative: with a negative width the maximum lies left of the
// minimum and no point is contained.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    // Edges count as inside, so a point on the border is contained.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only share an edge intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        // Asks whether a gap separates the two on either axis and negates the answer. For x ranges
        // 0 to 10 and 10 to 15, 10 < 10 is false, so there is no gap and they intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both; an empty rectangle (zero size at the origin) is ignored.
    Rect unionWith(const Rect& r) const {
        // Only a zero size exactly at the origin counts as empty. A zero-size rectangle at (5, 5)
        // is treated as a point and stretches the result.
        if (size.width == 0.f && size.height == 0.f && origin == Vec2()) return r;
        if (r.size.width == 0.f && r.size.height == 0.f && r.origin == Vec2()) return *this;
        float minX = std::min(getMinX(), r.getMinX());
        float minY = std::min(getMinY(), r.getMinY());
        float maxX = std::max(getMaxX(), r.getMaxX());
        float maxY = std::max(getMaxY(), r.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }

    // Only declared here, because the type is still incomplete inside its own body; the values are
    // defined right after it.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Adds an alpha to an opaque colour.
    constexpr Color4B(Color3B c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Affine transform of the plane: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    // The defaults form the identity, which is why identity() and a failed inverted() can return
    // an empty initialiser.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ other: apply other first, then this.
    constexpr AffineTransform concat(const AffineTransform& o) const {
        // Order matters. With this moving by (10, 0) and other scaling by 2, the point (1, 1) goes
        // to (2, 2) and then to (12, 2); the other way round it would end at (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Undoes apply(). For a scale of 2 with tx 10, det is 4, the inverse scale 0.5 and its tx -5,
    // so 12 maps back to 1.
    AffineTransform inverted() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the identity is returned and the
        // caller gets no other sign of it.
        if (det == 0.f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned bounds of a rectangle after the transform.
    Rect applyToRect(const Rect& r) const {
        // All four corners are needed, since a rotation can make any of them the outermost. A
        // quarter turn to the left takes (0, 0, 4, 2) to (-2, 0, 2, 4).
        Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                     apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const auto& q : p) {
            minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

}  // namespace engine
