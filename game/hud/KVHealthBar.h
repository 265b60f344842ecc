#pragma once
// A horizontal percentage bar: an optional background and a bar picture cut off on
// the right. The node's position is the bar's lower-left corner. Over an enemy's head
// it is that enemy's health gauge.

#include "actors/HealthGauge.h"

namespace engine {
class Sprite;
}
class KVClipSprite;

class KVHealthBar : public HealthGauge {
public:
    static KVHealthBar* nodeWithSprite(engine::Sprite* background, engine::Sprite* bar, int percent);
    bool initWithSprite(engine::Sprite* background, engine::Sprite* bar, int percent);
    void setPercent(int percent) override;

private:
    KVClipSprite* clipSprite = nullptr;
};
