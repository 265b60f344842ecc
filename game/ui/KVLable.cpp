/*
 * Builds a node from an optional picture and a text drawn over it, then forwards later changes of
 * wording, colour and alignment to the text child that init made.
 */
#include "ui/KVLable.h"

#include "engine/render/Sprite.h"

namespace {
constexpr const char* kFont = "Marker Felt";
constexpr float kFontSize = 14.f;
}  // namespace

KVLable* KVLable::node(engine::Sprite* background, const std::string& text) {
    return engine::createAutoreleased<KVLable>(background, text);
}

bool KVLable::init(engine::Sprite* background, const std::string& text) {
    if (!engine::Node::init()) return false;
    if (background) {
        bgSprite = background;
        bgSprite->setAnchorPoint({0.5f, 0.5f});
        bgSprite->setPosition(0.f, 0.f);
        addChild(bgSprite, 0);
    }
    textLabel = engine::LabelTTF::create(text, kFont, kFontSize);
    // The background may be missing but the text may not: the setters below use textLabel without
    // a null check, so a label without it counts as failed.
    if (!textLabel) return false;
    textLabel->setColor(engine::Color3B(255, 255, 255));
    textLabel->setAnchorPoint({0.5f, 0.5f});
    textLabel->setPosition(0.f, 0.f);
    addChild(textLabel, 1);
    return true;
}

void KVLable::setText(const std::string& text) { textLabel->setString(text); }
void KVLable::setTextColor(const engine::Color3B& color) { textLabel->setColor(color); }
void KVLable::setTextHorizontalAlignment(engine::TextHAlignment alignment) {
    textLabel->setHorizontalAlignment(alignment);
}
