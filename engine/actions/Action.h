#pragma once
// Actions: changes of a node over time, run by the action manager once per frame.
//
// An interval action receives its progress t from 0 to 1 through `update(t)`; an
// instant action runs once. Subclasses override `startWithTarget`, `update` and
// `stop` (a shake that must put its node back, say).

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action starts running on `target`.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped early; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds (called by the action manager).
    virtual void step(float dt);
    // Progress from 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }

protected:
    float _duration = 0.f;
};

class ActionInterval : public FiniteTimeAction {
public:
    static constexpr float kTimeEpsilon = 1e-4f;
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _elapsed >= _duration; }
    void step(float dt) override;
    float getElapsed() const { return _elapsed; }

protected:
    float _elapsed = 0.f;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float dt) override;

protected:
    bool _done = false;
};

}  // namespace engine
