/*
 * Keeps a Touch for each finger that is down and passes its phases through the sorted handlers.
 * The touch entry points keep _active up to date and call dispatch, which asks targeted handlers
 * first and then offers what is left to standard ones. While _locked is above zero, additions wait
 * in _toAdd and removals only set a dead flag; the outermost dispatch applies both on its way out.
 * A delegate that is also a Ref is retained on registration and released in applyPending.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() { removeAllDelegates(); }

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows) {
    add(d, priority, swallows, true);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, int priority) { add(d, priority, false, false); }

void TouchDispatcher::add(TouchDelegate* d, int priority, bool swallows, bool targeted) {
    // hasDelegate passes over dead records, so a delegate removed and added again during one
    // dispatch gets a fresh record.
    if (!d || hasDelegate(d)) return;
    // The cast gives null for a delegate that is not a Ref; nothing here keeps such a delegate
    // alive, so it must be removed before it is destroyed.
    auto h = std::make_shared<Handler>(
        Handler{d, dynamic_cast<Ref*>(d), priority, swallows, targeted, ++_order, {}, false});
    if (h->owner) h->owner->retain();
    if (_locked) {
        _toAdd.push_back(h);
    } else {
        _handlers.push_back(h);
        sortHandlers();
    }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* d) const {
    auto live = [&](const auto& h) { return h->delegate == d && !h->dead; };
    return std::any_of(_handlers.begin(), _handlers.end(), live) || std::any_of(_toAdd.begin(), _toAdd.end(), live);
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    for (auto* list : {&_handlers, &_toAdd}) {
        for (auto& h : *list) {
            // Marked rather than erased: dispatch walks shared records, so the flag stops further
            // calls even in its own copy of the list.
            if (h->delegate == d) h->dead = true;
        }
    }
    if (!_locked) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : _handlers) h->dead = true;
    for (auto& h : _toAdd) h->dead = true;
    if (!_locked) applyPending();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* d) {
    for (auto& h : _handlers) {
        if (h->delegate == d) h->priority = priority;
    }
    for (auto& h : _toAdd) {
        if (h->delegate == d) h->priority = priority;
    }
    if (!_locked) sortHandlers();
}

void TouchDispatcher::sortHandlers() {
    std::stable_sort(_handlers.begin(), _handlers.end(), [](const auto& a, const auto& b) {
        // Targeted records come before standard ones, then lower numbers first: -128 is asked
        // before 0, and at equal priority order 7 before order 3.
        if (a->targeted != b->targeted) return a->targeted;
        if (a->priority != b->priority) return a->priority < b->priority;
        return a->order > b->order;  // the newest of equals first
    });
}

void TouchDispatcher::applyPending() {
    // Releasing an owner can run its destructor, which may call back into this class, so the
    // releases wait until both lists are settled.
    std::vector<std::shared_ptr<Handler>> dropped;
    for (auto* list : {&_handlers, &_toAdd}) {
        auto mid = std::stable_partition(list->begin(), list->end(), [](const auto& h) { return !h->dead; });
        dropped.insert(dropped.end(), mid, list->end());
        list->erase(mid, list->end());
    }
    for (auto& h : _toAdd) _handlers.push_back(h);
    _toAdd.clear();
    sortHandlers();
    for (auto& h : dropped) {
        if (h->owner) h->owner->release();
    }
}

void TouchDispatcher::dispatch(Phase phase, Touch* touch) {
    RefPtr<Touch> keep = touch;
    ++_locked;
    const int id = touch->getID();
    bool swallowed = false;
    auto handlers = _handlers;
    for (auto& h : handlers) {
        if (!h->targeted) continue;
        if (h->dead) continue;
        if (phase == Phase::Began) {
            if (!h->delegate->onTouchBegan(touch)) continue;
            // A handler that removed itself inside onTouchBegan gets no claim, yet if it swallows,
            // the touch still ends here.
            if (!h->dead) h->claimed.insert(id);
        } else {
            if (!h->claimed.count(id)) continue;
            if (phase == Phase::Moved) {
                h->delegate->onTouchMoved(touch);
            } else {
                // The claim goes before the callback, so a new touch with the same id begun inside
                // it keeps its own claim.
                h->claimed.erase(id);
                if (phase == Phase::Ended) h->delegate->onTouchEnded(touch);
                else h->delegate->onTouchCancelled(touch);
            }
        }
        // Only a handler that has just claimed the touch, or already held it, gets this far; one
        // that does not swallow lets the walk go on.
        if (h->swallows) {
            swallowed = true;
            break;
        }
    }
    if (!swallowed) {
        std::vector<Touch*> set{touch};
        for (auto& h : handlers) {
            if (h->targeted || h->dead) continue;
            switch (phase) {
                case Phase::Began: h->delegate->onTouchesBegan(set); break;
                case Phase::Moved: h->delegate->onTouchesMoved(set); break;
                case Phase::Ended: h->delegate->onTouchesEnded(set); break;
                case Phase::Cancelled: h->delegate->onTouchesCancelled(set); break;
            }
        }
    }
    // A callback may start another dispatch, so pending changes wait until the count is back to
    // zero.
    if (--_locked == 0) applyPending();
}

void TouchDispatcher::touchDown(int id, const Vec2& location) {
    if (_active.count(id)) touchCancel(id);  // a lost "up": never leave a touch claimed twice
    RefPtr<Touch> t = Touch::create(id, location);
    _active[id] = t;
    dispatch(Phase::Began, t.get());
}

void TouchDispatcher::touchMove(int id, const Vec2& location) {
    auto it = _active.find(id);
    if (it == _active.end()) return;
    RefPtr<Touch> t = it->second;
    t->moveTo(location);
    dispatch(Phase::Moved, t.get());
}

void TouchDispatcher::touchUp(int id, const Vec2& location) {
    auto it = _active.find(id);
    if (it == _active.end()) return;
    RefPtr<Touch> t = it->second;
    // Taken out before the handlers run, so a cancelAll from one of them cannot cancel a touch
    // that is already ending.
    _active.erase(it);
    t->moveTo(location);
    dispatch(Phase::Ended, t.get());
}

void TouchDispatcher::touchCancel(int id) {
    auto it = _active.find(id);
    if (it == _active.end()) return;
    RefPtr<Touch> t = it->second;
    _active.erase(it);
    dispatch(Phase::Cancelled, t.get());
}

void TouchDispatcher::cancelAll() {
    // touchCancel erases from _active, which would break a loop over the map itself; an id that is
    // gone by its turn is skipped there.
    std::vector<int> ids;
    for (auto& [id, t] : _active) ids.push_back(id);
    for (int id : ids) touchCancel(id);
}

}  // namespace engine
