#pragma once
// Routes touches to handlers.
//
// Targeted handlers are asked first, by ascending priority; among equal priorities
// the one added last is asked first. A handler that claims a touch alone receives its
// moves, end and cancel; a swallowing handler's claim hides the touch from every
// handler after it. Standard handlers then get the touches left over. Handlers added
// or removed while a touch is being dispatched take effect after it.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;

    // Entry points for the platform layer and the headless runner (design coordinates).
    void touchDown(int id, const Vec2& location);
    void touchMove(int id, const Vec2& location);
    void touchUp(int id, const Vec2& location);
    void touchCancel(int id);
    // Cancels every touch that is down (focus lost, window hidden).
    void cancelAll();
    size_t activeTouchCount() const { return _active.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate;
        Ref* owner;  // the delegate as a counted object, kept alive while registered
        int priority;
        bool swallows;
        bool targeted;
        uint64_t order;
        std::set<int> claimed;
        bool dead = false;
    };
    void add(TouchDelegate* d, int priority, bool swallows, bool targeted);
    void dispatch(Phase phase, Touch* touch);
    void sortHandlers();
    void applyPending();

    std::vector<std::shared_ptr<Handler>> _handlers;
    std::vector<std::shared_ptr<Handler>> _toAdd;
    std::map<int, RefPtr<Touch>> _active;
    int _locked = 0;
    uint64_t _order = 0;
};

}  // namespace engine
