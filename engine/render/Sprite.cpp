/*
 * Builds sprites from files, textures or cached frames and draws them as two triangles. Every
 * source ends in the same state: a texture, a pixel rect, a rotation flag, a trim offset, and the
 * untrimmed size kept as the node's content size. Drawing rebuilds a temporary SpriteFrame from
 * that state and lets it work out the trimmed corners and texture coordinates. The sprite holds a
 * reference to the texture, not to the frame it was given.
 */
#include "engine/render/Sprite.h"

#include "engine/core/DataErrors.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(std::string_view filename) {
    // The object joins the autorelease pool only after its init succeeds, so a failed one is
    // deleted directly. The other factories follow the same pattern.
    auto* s = new Sprite();
    if (s->initWithFile(filename)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    auto* s = new Sprite();
    if (s->initWithTexture(texture, rectInPixels)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrame(frame)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
    auto* s = new Sprite();
    if (s->initWithSpriteFrameName(name)) return static_cast<Sprite*>(s->autorelease());
    delete s;
    // The report is made here because initWithSpriteFrameName only returns false.
    DataErrors::report("sprite frame '" + std::string(name) + "': no loaded sheet holds it");
    return nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    // With a centred anchor the node's position is the middle of the untrimmed size, so
    // differently trimmed frames of equal original size stay aligned.
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(std::string_view filename) {
    // A picture the game names by file is data like any other: a missing or broken one is said.
    auto texture = TextureCache::getInstance().loadImage(filename);
    if (!texture.ok()) {
        DataErrors::report(texture.error());
        return false;
    }
    return initWithTexture(texture.value());
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    const Size s = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, s.width, s.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectInPixels) {
    if (!texture || !init()) return false;
    _texture = texture;
    // This overload also zeroes the trim offset and clears the rotation.
    setTextureRect(rectInPixels);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(std::string_view name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(name));
}

// A null frame is ignored and the current picture stays. The three-argument setTextureRect leaves
// _frameOffset alone; the one-argument overload would wipe the offset just stored.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    _texture = frame->getTexture();
    _frameOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares values, not pointers, so two separate frames with equal fields both match. The original
// size is checked against the content size, so resizing the node afterwards makes this false.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _frameOffset &&
           frame->getOriginalSize() == getContentSize();
}

// Builds a new frame on each call, so the pointer differs from the one passed to setDisplayFrame.
SpriteFrame* Sprite::displayFrame() const {
    if (!_texture) return nullptr;
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _frameOffset,
                                          getContentSize());
}

void Sprite::setTexture(Texture2D* texture) {
    // Must be read before _texture is replaced. A sprite whose texture was null counts as having
    // no rect, so it shows the whole new texture even if an old rect is still stored.
    const bool hadRect = _texture && _rect.size.width > 0 && _rect.size.height > 0;
    _texture = texture;
    if (texture && !hadRect) {
        const Size s = texture->getContentSize();
        setTextureRect(Rect(0, 0, s.width, s.height));
    }
}

void Sprite::setTextureRect(const Rect& rectInPixels) {
    _frameOffset = Vec2();
    setTextureRect(rectInPixels, false, rectInPixels.size);
}

void Sprite::setTextureRect(const Rect& rectInPixels, bool rotated, const Size& untrimmedSize) {
    _rect = rectInPixels;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::buildQuad(Vertex out[4], const AffineTransform& nodeToWorld) const {
    // Needs a texture: without one init() fails and texCoords() would dereference null. draw()
    // checks this first.
    SpriteFrame frame;
    frame.init(_texture.get(), _rect, _rectRotated, _frameOffset, getContentSize());
    const Rect r = frame.trimmedRectInOriginal();
    const auto uv = frame.texCoords();
    // Same order as texCoords(), so index i pairs each corner with its coordinate.
    const Vec2 corners[4] = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()},
                             {r.getMinX(), r.getMaxY()}, {r.getMaxX(), r.getMaxY()}};
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    for (int i = 0; i < 4; ++i) out[i] = Vertex{nodeToWorld.apply(corners[i]), color, uv[i]};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    Vertex q[4];
    buildQuad(q, nodeToWorld);
    // Both triangles share the diagonal between corners 1 and 2 and wind the same way.
    const Vertex tris[6] = {q[0], q[1], q[2], q[2], q[1], q[3]};
    renderer.drawTriangles(_texture.get(), tris, 6, _blend);
}

}  // namespace engine
