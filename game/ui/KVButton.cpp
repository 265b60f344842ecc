/*
 * Builds a menu item with one sprite for all its states plus a text label, and animates its scale
 * on a press. create fails as a whole if the picture or the label can't be made, so the text
 * setters use textLabel without a check. selected and unselected both go through zoomTo, where a
 * tag lets a new zoom replace the one still running.
 */
#include "ui/KVButton.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

namespace {

constexpr const char* kFont = "Marker Felt";
constexpr float kFontSize = 28.f;
constexpr int kTextZ = 1;
constexpr int kBadgeZ = 1000;
constexpr float kPressedScale = 1.1f;
constexpr float kZoomSeconds = 0.5f;

}  // namespace

KVButton* KVButton::create(const std::string& frame, const std::string& text, Callback handler) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    auto* button = new KVButton();
    button->imageFrame = frame;
    // init goes first: initWithText reads the size of the picture to centre the label.
    if (button->init(picture, picture, picture, std::move(handler)) && button->initWithText(text)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

// Empty text still makes a label, so setText works on such a button later.
KVButton* KVButton::create(const std::string& frame, Callback handler) { return create(frame, "", std::move(handler)); }

bool KVButton::initWithText(const std::string& text) {
    textLabel = engine::LabelTTF::create(text, kFont, kFontSize);
    if (!textLabel) return false;
    textLabel->setColor(engine::Color3B(255, 255, 255));
    textLabel->setAnchorPoint({0.5f, 0.5f});
    // Whole points keep the text crisp on the picture's centre.
    const engine::Rect box = getBoundingBox();
    // A box of 75 by 41 puts the text at (37, 20).
    textLabel->setPosition(std::trunc(box.size.width / 2), std::trunc(box.size.height / 2));
    addChild(textLabel, kTextZ);
    return true;
}

void KVButton::setImage(const std::string& frame) {
    // The HUD sets its portrait every frame; the same picture again changes nothing.
    if (frame == imageFrame) return;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return;
    setNormalImage(picture);
    setSelectedImage(picture);
    setDisabledImage(picture);
    // Recorded only after the switch: a frame that isn't loaded keeps the old picture and name, so
    // the next call tries it again.
    imageFrame = frame;
}

void KVButton::setText(const std::string& text) { textLabel->setString(text); }
void KVButton::setTextColor(const engine::Color3B& color) { textLabel->setColor(color); }
void KVButton::setFontSize(float size) { textLabel->setFontSize(size); }
void KVButton::setTextHorizontalAlignment(engine::TextHAlignment alignment) {
    textLabel->setHorizontalAlignment(alignment);
}

void KVButton::addSprite(engine::Sprite* sprite) {
    if (!sprite) return;
    if (badgeSprite) removeChild(badgeSprite, true);
    badgeSprite = sprite;
    addChild(sprite, kBadgeZ);
}

void KVButton::setAddSpritePosition(const engine::Vec2& position) {
    if (badgeSprite) badgeSprite->setPosition(position);
}

void KVButton::showAddSprite(bool show) {
    if (badgeSprite) badgeSprite->setVisible(show);
}

void KVButton::zoomTo(float scale) {
    // Stopped first, even with zooming off; two zooms at once would fight over the scale.
    stopActionByTag(kZoomActionTag);
    if (!showZoomAction) return;
    engine::Action* zoom = engine::EaseElasticOut::create(engine::ScaleTo::create(kZoomSeconds, scale));
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void KVButton::selected() {
    if (!isEnabled()) return;
    engine::MenuItemSprite::selected();
    zoomTo(kPressedScale);
}

void KVButton::unselected() {
    if (!isEnabled()) return;
    engine::MenuItemSprite::unselected();
    // ScaleTo takes an absolute scale: a press goes to 1.1 and the release to 1.0, so repeated
    // presses don't add up.
    zoomTo(1.0f);
}
