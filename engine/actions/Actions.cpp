/*
 * Turns progress from 0 to 1 into changes of a node: position, scale, angle, opacity, a percentage
 * or a callback. Simple actions read the node's state in startWithTarget, so one built early still
 * begins from where the node is when it runs. Composite and easing actions hold children and pass
 * them a progress of their own, mostly through update rather than step. A null _target means
 * stopped throughout, which is why it is tested again after a child has run: the child may have
 * ended its parent.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Node.h"

namespace engine {

namespace {
// The result of init is ignored, and the new action is autoreleased: whoever wants it beyond the
// next pool drain must retain it.
template <class T, class... Args>
T* make(Args&&... args) {
    T* a = new T();
    a->init(static_cast<Args&&>(args)...);
    a->autorelease();
    return a;
}
}  // namespace

// ---- moves ------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return make<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    initWithDuration(duration);
    _delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

// Movement made by others since the last update is added to _start, so it is kept instead of
// overwritten. With a delta of 100 from x = 0, halfway sets 50; if something pushes the node to
// 55, _start becomes 5 and t = 0.6 gives 65.
void MoveBy::update(float t) {
    if (!_target) return;
    Vec2 current = _target->getPosition();
    _start += current - _previous;
    Vec2 next = _start + _delta * t;
    _target->setPosition(next);
    _previous = next;
}

// Does not go through make: the init of MoveBy would take the position as a delta.
MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initTo(duration, position);
    a->autorelease();
    return a;
}

bool MoveTo::initTo(float duration, const Vec2& position) {
    initWithDuration(duration);
    _end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The delta is fixed here, so a push from elsewhere during the move shifts the final position
    // away from _end by the same amount.
    _delta = _end - target->getPosition();
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    initWithDuration(duration);
    _delta = delta;
    _height = height;
    _jumps = std::max(jumps, 1);
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

// Each jump is a parabola that is zero at both ends and peaks at _height when frac is 0.5. With
// two jumps, t = 0.25 gives frac 0.5, the top of the first. At t = 1 fmod returns 0, so the node
// lands exactly on the delta. Outside movement is folded into _start as in MoveBy.
void JumpBy::update(float t) {
    if (!_target) return;
    float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    float y = _height * 4.f * frac * (1.f - frac) + _delta.y * t;
    Vec2 current = _target->getPosition();
    _start += current - _previous;
    Vec2 next = _start + Vec2(_delta.x * t, y);
    _target->setPosition(next);
    _previous = next;
}

// ---- scale, rotation, opacity ----------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return make<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return make<ScaleTo>(duration, sx, sy); }

bool ScaleTo::init(float duration, float sx, float sy) {
    initWithDuration(duration);
    _endX = sx;
    _endY = sy;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(_startX + _deltaX * t);
    _target->setScaleY(_startY + _deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return make<ScaleBy>(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float sx, float sy) { return make<ScaleBy>(duration, sx, sy); }

// Here _endX and _endY are factors, not final scales: from scale 2 with factor 1.5 the delta is 1
// and the end is 3. The base call must come first, since it reads the start scales.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

RotateTo* RotateTo::create(float duration, float degrees) { return make<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    initWithDuration(duration);
    _end = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.f);
    _diff = _end - _start;
    // Take the shorter way round: from 350 to 10 the difference of -340 becomes 20, and the node
    // ends at 370, the same direction as 10.
    if (_diff > 180.f) _diff -= 360.f;
    if (_diff < -180.f) _diff += 360.f;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return make<RotateBy>(duration, degrees); }

// The start angle is not reduced and the turn is not shortened, so 720 degrees makes two full
// turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    _diff = _end;  // the angle to turn by, as given
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return make<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    initWithDuration(duration);
    _to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) return;
    // Computed in float because a fade down has a negative difference; from 255 to 0, halfway
    // gives 127.5, rounded to 128.
    float v = static_cast<float>(_from) + (static_cast<float>(_to) - static_cast<float>(_from)) * t;
    _target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

// Fades from the opacity the node has at the start; it does not set it to 0 first.
FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->init(duration, 255);
    a->autorelease();
    return a;
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->init(duration, 0);
    a->autorelease();
    return a;
}

DelayTime* DelayTime::create(float duration) { return make<DelayTime>(duration); }

// ---- composition ----------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return make<Sequence>(actions); }

// Null entries are skipped. Each start is the sum of the durations before it: 1, 0 and 2 seconds
// give starts 0, 1, 1 and a total of 3. Children's durations must not change afterwards, as the
// starts are not recomputed.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.f;
    for (auto* a : actions) {
        if (!a) continue;
        _actions.emplace_back(a);
        _starts.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(total);
}

// No child is started here; update starts each one when its turn comes, so it reads the node as
// the previous child left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    if (_current < _actions.size() && _currentStarted) {
        RefPtr<FiniteTimeAction> child = _actions[_current];
        // Cleared before the child stops, so that a nested call to stop does not stop the child
        // again.
        _currentStarted = false;
        if (child->getTarget()) child->stop();
    }
    _current = _actions.size();
    ActionInterval::stop();
}

// Finishes every child whose time has passed, so a long frame skips none: with children of 1, 0
// and 2 seconds, a first update at 1.5 s completes two and puts the third at 0.25. At t = 1 all
// the rest complete, whatever the rounding of the summed times.
void Sequence::update(float t) {
    float now = t * _duration;
    while (_current < _actions.size()) {
        if (!_target) return;  // a child stopped the whole sequence
        RefPtr<FiniteTimeAction> child = _actions[_current];
        if (!_currentStarted) {
            child->startWithTarget(_target);
            _currentStarted = true;
        }
        float start = _starts[_current];
        float d = child->getDuration();
        if (t < 1.f && now < start + d) {
            child->update(d > 0.f ? (now - start) / d : 1.f);
            return;
        }
        child->update(1.f);
        // stop has already moved _current to the end; going on would push it past.
        if (!_target) return;
        _currentStarted = false;
        ++_current;
        if (child->getTarget()) child->stop();
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.f;
    for (auto* a : actions) {
        if (!a) continue;
        _actions.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // The walk uses a copy, which does not depend on the member list while children run their own
    // code.
    auto actions = _actions;
    for (auto& a : actions) {
        if (a->getTarget()) a->stop();
    }
    ActionInterval::stop();
}

// Each child runs on its own clock: with children of 1 and 2 seconds, t = 0.5 completes and stops
// the first and puts the second at 0.5. A stopped child has no target, which keeps it from running
// again.
void Spawn::update(float t) {
    float now = t * _duration;
    auto actions = _actions;
    for (auto& a : actions) {
        if (!_target) return;
        if (!a->getTarget()) continue;  // finished earlier
        float d = a->getDuration();
        float local = d > 0.f ? std::min(1.f, now / d) : 1.f;
        a->update(local);
        if (local >= 1.f && a->getTarget()) a->stop();
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return make<Repeat>(action, times); }

// The action must not be null, and 0 times counts as 1.
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    _inner = action;
    _times = std::max(times, 1u);
    return initWithDuration(action->getDuration() * static_cast<float>(_times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _total = 0;
    _inner->startWithTarget(target);
}

void Repeat::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

// With 3 times, t = 0.5 means 1.5 loops: the first run is completed if it was not yet, and the
// second stands at 0.5. Several loops can complete in one call.
void Repeat::update(float t) {
    float loops = t * static_cast<float>(_times);
    while (_total < _times) {
        if (!_target) return;
        float local = loops - static_cast<float>(_total);
        if (local < 1.f && t < 1.f) {
            // Progress can move backwards under an easing curve; a loop already counted is not
            // reopened, and the inner action is held at its start.
            _inner->update(std::max(local, 0.f));
            return;
        }
        _inner->update(1.f);
        if (!_target) return;
        ++_total;
        if (_inner->getTarget()) _inner->stop();
        if (_total < _times) _inner->startWithTarget(_target);
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) { return make<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner->getTarget()) _inner->stop();
    Action::stop();
}

// Time beyond the inner action's end goes into the next run, so loops do not drift: a 1 s action
// at 1.05 s restarts and steps 0.05. Whole loops missed in a long frame are dropped, so 2.3 s also
// leaves only 0.3.
void RepeatForever::step(float dt) {
    if (!_target) return;
    _inner->step(dt);
    if (!_target || !_inner->isDone()) return;
    float over = _inner->getElapsed() - _inner->getDuration();
    _inner->startWithTarget(_target);
    // A zero-length inner action would loop without end; carry the rest only when it has length.
    if (_inner->getDuration() > 0.f && over > 0.f) _inner->step(std::fmod(over, _inner->getDuration()));
}

CallFunc* CallFunc::create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }

bool CallFunc::init(std::function<void()> fn) {
    _fn = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    if (!_fn) return;
    auto fn = _fn;  // the call may release this action
    fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return make<CallFuncN>(std::move(fn)); }

bool CallFuncN::init(std::function<void(Node*)> fn) {
    _fn = std::move(fn);
    return true;
}

void CallFuncN::update(float) {
    if (!_fn || !_target) return;
    auto fn = _fn;
    // Holds the node through the call, which may remove it.
    RefPtr<Node> target = _target;
    fn(target.get());
}

// ---- easing and progress ----------------------------------------------------------------

bool ActionEase::init(ActionInterval* inner) {
    _inner = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

// The eased value may leave the range 0 to 1, so the inner action can overshoot its end and come
// back.
void ActionEase::update(float t) { _inner->update(ease(t)); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    auto* a = new EaseElasticOut();
    a->init(inner);
    a->_period = period > 0.f ? period : 0.3f;
    a->autorelease();
    return a;
}

float EaseElasticOut::curve(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    float s = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * 2.f * std::numbers::pi_v<float> / period) + 1.f;
}

ProgressTo* ProgressTo::create(float duration, float percent) { return make<ProgressTo>(duration, percent); }

bool ProgressTo::init(float duration, float percent) {
    initWithDuration(duration);
    _to = percent;
    return true;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* p = dynamic_cast<Progressable*>(target);
    _from = p ? p->getPercentage() : 0.f;
    // A full bar starts again from empty.
    if (_from >= 100.f) _from = 0.f;
}

void ProgressTo::update(float t) {
    // The cast yields null for a stopped action or a node without a percentage, and then nothing
    // happens.
    if (auto* p = dynamic_cast<Progressable*>(_target)) p->setPercentage(_from + (_to - _from) * t);
}

}  // namespace engine
