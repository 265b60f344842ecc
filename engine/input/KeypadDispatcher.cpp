/*
 * Passes back and menu presses to the registered delegates in the order they were added. Removal
 * marks entries dead, and purge erases them at once or, during a dispatch, when the outermost one
 * ends. A back press with no live delegate goes to the fallback handler, if set.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

KeypadDispatcher::~KeypadDispatcher() { removeAllDelegates(); }

void KeypadDispatcher::addDelegate(KeypadDelegate* d) {
    if (!d || hasDelegate(d)) return;
    auto e = std::make_shared<Entry>(Entry{d, dynamic_cast<Ref*>(d)});
    // A delegate that is also a Ref is kept alive by its entry until purge releases it.
    if (e->owner) e->owner->retain();
    _entries.push_back(e);
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* d) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) { return e->delegate == d && !e->dead; });
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* d) {
    for (auto& e : _entries) {
        if (e->delegate == d) e->dead = true;
    }
    if (!_locked) purge();
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto& e : _entries) e->dead = true;
    if (!_locked) purge();
}

void KeypadDispatcher::purge() {
    std::vector<std::shared_ptr<Entry>> dropped;
    auto mid = std::stable_partition(_entries.begin(), _entries.end(), [](const auto& e) { return !e->dead; });
    dropped.assign(mid, _entries.end());
    _entries.erase(mid, _entries.end());
    // Released only after leaving the list, because a release may run a destructor that calls back
    // into this dispatcher.
    for (auto& e : dropped) {
        if (e->owner) e->owner->release();
    }
}

void KeypadDispatcher::dispatchBack() {
    const bool answered = std::any_of(_entries.begin(), _entries.end(), [](const auto& e) { return !e->dead; });
    if (!answered && _unansweredBack) {
        auto handler = _unansweredBack;  // it may replace itself
        handler();
        return;
    }
    dispatch(true);
}
void KeypadDispatcher::dispatchMenu() { dispatch(false); }

void KeypadDispatcher::dispatch(bool back) {
    ++_locked;
    // Callbacks may add delegates, which would invalidate iteration over the list itself; new ones
    // miss this press.
    auto entries = _entries;
    for (auto& e : entries) {
        if (e->dead) continue;
        if (back) e->delegate->keyBackClicked();
        else e->delegate->keyMenuClicked();
    }
    if (--_locked == 0) purge();
}

}  // namespace engine
