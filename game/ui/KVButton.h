#pragma once
// The game's button: one picture for every state, an optional text centred on it, a
// springy zoom while pressed, and an optional badge picture on top.
//
// A disabled button ignores presses and releases alike, so one disabled while held
// keeps its enlarged scale.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/MenuItemSprite.h"

namespace engine {
class Sprite;
}

class KVButton : public engine::MenuItemSprite {
public:
    // The press zoom's action tag.
    static constexpr int kZoomActionTag = -1061138430;

    // Null when the frame is not loaded.
    static KVButton* create(const std::string& frame, const std::string& text, Callback handler);
    static KVButton* create(const std::string& frame, Callback handler);
    bool initWithText(const std::string& text);

    // Replaces the picture (for every state); the frame already shown is kept as it is.
    void setImage(const std::string& frame);
    void setText(const std::string& text);
    void setTextColor(const engine::Color3B& color);
    void setFontSize(float size);
    void setTextHorizontalAlignment(engine::TextHAlignment alignment);
    void setIsShowZoomAction(bool on) { showZoomAction = on; }
    // The screen's own back arrow: on a screen that leaves the Back key alone, Back taps it.
    void setIsBackButton(bool on) { backButton = on; }
    bool isBackButton() const { return backButton; }

    // The badge is a child at z-order 1000; the two setters do nothing without one.
    void addSprite(engine::Sprite* sprite);
    void setAddSpritePosition(const engine::Vec2& position);
    void showAddSprite(bool show);

    void selected() override;
    void unselected() override;

    engine::LabelTTF* getTextLabel() const { return textLabel; }
    engine::Sprite* getBadgeSprite() const { return badgeSprite; }

    KVButton() = default;

private:
    void zoomTo(float scale);

    engine::LabelTTF* textLabel = nullptr;  // child
    std::string imageFrame;                 // the sprite frame every state shows
    bool showZoomAction = true;
    bool backButton = false;
    engine::Sprite* badgeSprite = nullptr;  // child
};
