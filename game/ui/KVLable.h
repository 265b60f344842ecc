#pragma once
// A line of text (Marker Felt, 14 points, white) centred on an optional background
// picture; both sit at the node's origin.

#include <string>

#include "engine/core/Node.h"
#include "engine/render/LabelTTF.h"

namespace engine {
class Sprite;
}

class KVLable : public engine::Node {
public:
    // The background may be null.
    static KVLable* node(engine::Sprite* background, const std::string& text);
    bool init(engine::Sprite* background, const std::string& text);
    using engine::Node::init;

    void setText(const std::string& text);
    void setTextColor(const engine::Color3B& color);
    void setTextHorizontalAlignment(engine::TextHAlignment alignment);

    engine::LabelTTF* getTextLabel() const { return textLabel; }
    engine::Sprite* getBackground() const { return bgSprite; }

    KVLable() = default;

private:
    engine::Sprite* bgSprite = nullptr;      // child, z 0
    engine::LabelTTF* textLabel = nullptr;  // child, z 1
};
