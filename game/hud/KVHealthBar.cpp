/*
 * Assembles the bar from up to two children placed at the node's own origin, the background at z 0
 * and the clipped picture above it at z 1, and passes each new percentage on to the clipped one.
 */
#include "hud/KVHealthBar.h"

#include "engine/render/Sprite.h"
#include "hud/KVClipSprite.h"

KVHealthBar* KVHealthBar::nodeWithSprite(engine::Sprite* background, engine::Sprite* bar, int percent) {
    auto* node = new KVHealthBar();
    if (node->initWithSprite(background, bar, percent)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool KVHealthBar::initWithSprite(engine::Sprite* background, engine::Sprite* bar, int percent) {
    if (!engine::Node::init()) return false;
    if (background) {
        background->setAnchorPoint({0.f, 0.f});
        background->setPosition(0.f, 0.f);
        addChild(background, 0);
    }
    if (bar) {
        clipSprite = KVClipSprite::nodeWithSprite(bar);
        clipSprite->setAnchorPoint({0.f, 0.f});
        clipSprite->setPosition(0.f, 0.f);
        clipSprite->setPercent(percent);
        addChild(clipSprite, 1);
    }
    return true;
}

void KVHealthBar::setPercent(int percent) {
    // clipSprite stays null when no bar picture was given; the percentage is then dropped, not
    // stored.
    if (clipSprite) clipSprite->setPercent(percent);
}
