#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(duration, 0.f);
    _elapsed = 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.f;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // Frame steps of 1/60 s summed in floats fall a hair short of round durations;
    // within a tenth of a millisecond the action counts as finished on this frame.
    if (_duration - _elapsed < kTimeEpsilon) _elapsed = std::max(_elapsed, _duration);
    float t = _duration > 0.f ? std::clamp(_elapsed / _duration, 0.f, 1.f) : 1.f;
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.f);
}

}  // namespace engine
