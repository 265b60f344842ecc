#pragma once
// A textured rectangle: a whole texture, part of it, or a sprite-sheet frame (trimmed
// and rotated frames appear at their untrimmed size and orientation). The content size
// is the frame's untrimmed size; mirroring is a negative scale.
//
// Drawn colour = texel × displayed colour, alpha × displayed opacity / 255.

#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite (draws nothing until it gets a texture or frame).
    static Sprite* create();
    // A whole picture file, through the texture cache; null when it cannot be loaded, and
    // the reason goes to DataErrors.
    static Sprite* create(std::string_view filename);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectInPixels);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame is not in the sprite-frame cache (reported to DataErrors).
    static Sprite* createWithSpriteFrameName(std::string_view name);

    bool init() override;
    bool initWithFile(std::string_view filename);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rectInPixels);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(std::string_view name);

    // Shows a frame; the content size becomes its untrimmed size.
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    // True when `frame` is what is shown (same texture, rect, rotation and offset).
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    SpriteFrame* displayFrame() const;

    Texture2D* getTexture() const { return _texture.get(); }
    // Keeps the rect; a sprite without a rect shows the whole new texture.
    virtual void setTexture(Texture2D* texture);
    // Part of the texture, in pixels from its top-left, untrimmed and unrotated.
    void setTextureRect(const Rect& rectInPixels);
    void setTextureRect(const Rect& rectInPixels, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    void setBlendFunc(BlendMode blend) { _blend = blend; }
    BlendMode getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The drawn corners (bottom-left, bottom-right, top-left, top-right) in world points
    // with their texture coordinates and the displayed colour: what draw() sends.
    void buildQuad(Vertex out[4], const AffineTransform& nodeToWorld) const;

    Sprite() = default;

protected:

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;        // trimmed centre from untrimmed centre, y up
    BlendMode _blend = BlendMode::Normal;
};

}  // namespace engine
