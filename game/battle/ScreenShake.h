#pragma once
// Shakes its node by random offsets that widen from 0 to ± the strength over the
// duration, and puts the node back where it found it when it ends or is stopped.

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

class ScreenShake : public engine::ActionInterval {
public:
    static ScreenShake* create(float duration, float strength);
    static ScreenShake* createWithStrength(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);
    void update(float t) override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;

private:
    engine::Vec2 startPosition;
    float strengthX = 0.f;
    float strengthY = 0.f;
};
