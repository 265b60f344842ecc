#pragma once
// One picture of a sprite sheet: where it sits in its texture and how it was packed.
//
// `rect` is in texture pixels, origin at the top-left of the texture, and has the
// size of the picture as shown (unrotated). A rotated frame occupies rect.height ×
// rect.width pixels of the texture: the packer turned it 90° clockwise.
// A trimmed frame lost transparent borders: `originalSize` is the untrimmed size, and
// `offset` is how far the centre of the kept part lies from the centre of the
// untrimmed picture (x right, y UP, in pixels).

#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // An untrimmed, unrotated frame covering `rect` of the texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

    // Where the kept (trimmed) part is drawn inside the untrimmed picture, in points with
    // the origin at the picture's lower-left corner.
    Rect trimmedRectInOriginal() const;
    // Normalised texture coordinates of the kept part's corners as shown: bottom-left,
    // bottom-right, top-left, top-right (rotation already undone).
    std::array<Vec2, 4> texCoords() const;

    SpriteFrame() = default;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
