#include "battle/ScreenShake.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"

ScreenShake* ScreenShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

ScreenShake* ScreenShake::createWithStrength(float duration, float sx, float sy) {
    auto* shake = new ScreenShake();
    shake->initWithDuration(duration, sx, sy);
    shake->autorelease();
    return shake;
}

bool ScreenShake::initWithDuration(float duration, float sx, float sy) {
    if (!engine::ActionInterval::initWithDuration(duration)) return false;
    strengthX = sx;
    strengthY = sy;
    return true;
}

void ScreenShake::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    startPosition = target->getPosition();
}

void ScreenShake::update(float t) {
    if (!_target) return;
    // Fresh offsets every frame; their range opens up linearly over the shake.
    const float dx = (engine::Random::nextFloat() * 2.f * strengthX - strengthX) * t;
    const float dy = (engine::Random::nextFloat() * 2.f * strengthY - strengthY) * t;
    _target->setPosition(startPosition + engine::Vec2(dx, dy));
}

void ScreenShake::stop() {
    // Early or on time, the node ends exactly where the shake found it.
    if (_target) _target->setPosition(startPosition);
    engine::ActionInterval::stop();
}
