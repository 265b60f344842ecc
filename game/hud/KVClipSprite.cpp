/*
 * Draws a child sprite through a clip rectangle whose width follows the percentage. initWithSprite
 * pins the sprite's lower-left corner to the node's origin, so the rectangle from getViewRect
 * matches the picture that visit draws.
 */
#include "hud/KVClipSprite.h"

#include "engine/render/ScissorScope.h"
#include "engine/render/Sprite.h"

KVClipSprite* KVClipSprite::nodeWithSprite(engine::Sprite* s) {
    auto* node = new KVClipSprite();
    if (node->initWithSprite(s)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool KVClipSprite::initWithSprite(engine::Sprite* s) {
    if (!s || !engine::Node::init()) return false;
    sprite = s;
    // Measured once, so a later change of the sprite's size is not followed.
    width = static_cast<int>(s->getContentSize().width);
    height = static_cast<int>(s->getContentSize().height);
    s->setAnchorPoint({0.f, 0.f});
    s->setPosition(0.f, 0.f);
    addChild(s);
    return true;
}

void KVClipSprite::setPercent(int p) { percent = p < 0 ? 0 : p; }

engine::Rect KVClipSprite::getViewRect() const {
    engine::Vec2 origin = convertToWorldSpace({0.f, 0.f});
    float sx = 1.f;
    float sy = 1.f;
    for (const engine::Node* n = this; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    // With width 100, scale -2 and origin x 300, the picture spans 100 to 300: the origin moves to
    // 100 and the width becomes 200.
    if (sx < 0) {
        origin.x += static_cast<float>(width) * sx;
        sx = -sx;
    }
    if (sy < 0) {
        origin.y += static_cast<float>(height) * sy;
        sy = -sy;
    }
    return {origin.x, origin.y, static_cast<float>(width) * sx, static_cast<float>(height) * sy};
}

void KVClipSprite::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const engine::Rect r = getViewRect();
    const float shown = static_cast<float>(percent) * r.size.width / 100.f;
    // A named object, so the clip lasts until the children are drawn.
    engine::ScissorScope clip(renderer, engine::Rect(r.origin.x, r.origin.y, shown, r.size.height));
    engine::Node::visit(renderer, parentToWorld);
}
