/*
 * Describes one packed picture and converts its pixel data for drawing. One conversion places the
 * kept part inside the untrimmed picture with y up; the other finds its corners in the texture,
 * where y runs down.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createAutoreleased<SpriteFrame>(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    // A null texture leaves every field as it was.
    if (!texture) return false;
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

// Centres the kept part, then shifts it. A 60x40 part of a 100x80 picture with offset (5,-10)
// starts at (20+5, 20-10) = (25,10).
Rect SpriteFrame::trimmedRectInOriginal() const {
    const float x = (_originalSize.width - _rect.size.width) * 0.5f + _offset.x;
    const float y = (_originalSize.height - _rect.size.height) * 0.5f + _offset.y;
    return {x, y, _rect.size.width, _rect.size.height};
}

std::array<Vec2, 4> SpriteFrame::texCoords() const {
    const float tw = static_cast<float>(_texture->getPixelsWide());
    const float th = static_cast<float>(_texture->getPixelsHigh());
    const float left = _rect.origin.x / tw;
    const float top = _rect.origin.y / th;
    if (!_rotated) {
        const float right = (_rect.origin.x + _rect.size.width) / tw;
        const float bottom = (_rect.origin.y + _rect.size.height) / th;
        return {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{left, top}, Vec2{right, top}};
    }
    // Turned clockwise in the sheet: the picture's left edge runs along the region's top.
    const float right = (_rect.origin.x + _rect.size.height) / tw;
    // Width and height swap roles: a 30x50 picture at (10,20) covers x 10 to 60 and y 20 to 50.
    const float bottom = (_rect.origin.y + _rect.size.width) / th;
    // The shown bottom-left corner is therefore the region's top-left.
    return {Vec2{left, top}, Vec2{left, bottom}, Vec2{right, top}, Vec2{right, bottom}};
}

}  // namespace engine
