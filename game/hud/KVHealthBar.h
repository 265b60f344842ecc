#pragma once
// A horizontal percentage bar: an optional background and a bar picture cut off on
// the right. The node's position is the bar's lower-left corner.

#include "engine/core/Node.h"

namespace engine {
class Sprite;
}
class KVClipSprite;

class KVHealthBar : public engine::Node {
public:
    static KVHealthBar* nodeWithSprite(engine::Sprite* background, engine::Sprite* bar, int percent);
    bool initWithSprite(engine::Sprite* background, engine::Sprite* bar, int percent);
    void setPercent(int percent);

private:
    KVClipSprite* clipSprite = nullptr;
};
