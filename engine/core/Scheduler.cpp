/*
 * Runs each frame in two passes, node updates in priority order and then timers in the order they
 * were added. Removal only marks an entry dead and sets _dirty; the lists are purged once both
 * passes are over, so callbacks can edit them while they are walked. Pausing is kept in a separate
 * map keyed by target, so it holds back a target's update and its timers alike.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    // Has to come before the sort or insert below, since either would shift entries under a pass
    // in progress and make it skip or repeat a node.
    keepWalkedUpdates();
    for (auto& e : _updates) {
        if (e->target == target && !e->dead) {
            e->priority = priority;
            std::stable_sort(_updates.begin(), _updates.end(),
                             [](const auto& a, const auto& b) { return a->priority < b->priority; });
            return;
        }
    }
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority});
    // Lands after entries of equal priority: with priorities 0, 0, 5 a new 0 goes in at index 2.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const auto& e) { return p < e->priority; });
    _updates.insert(pos, entry);
    // Passing false does not resume a target that is already paused.
    if (paused) _paused[target] = true;
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : _updates) {
        if (e->target == target) {
            e->dead = true;
            _dirty = true;
        }
    }
}

void Scheduler::schedule(Callback callback, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    for (auto& t : _timers) {
        if (t->target == target && t->key == key && !t->dead) {
            // The running timer keeps its elapsed time and run count; the new callback, repeat,
            // delay and paused values are dropped.
            t->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>(Timer{target, key, std::move(callback), interval, repeat, delay});
    timer->delayDone = delay <= 0.f;
    _timers.push_back(timer);
    if (paused) _paused[target] = true;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& t : _timers) {
        if (t->target == target && t->key == key && !t->dead) {
            t->dead = true;
            _dirty = true;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const auto& t) { return t->target == target && t->key == key && !t->dead; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    for (auto& t : _timers) {
        if (t->target == target) {
            t->dead = true;
            _dirty = true;
        }
    }
    // Forgets the pause too, so a target scheduled again later does not start out paused.
    _paused.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& e : _updates) e->dead = true;
    for (auto& t : _timers) t->dead = true;
    _paused.clear();
    _dirty = true;
}

void Scheduler::pauseTarget(const void* target) { _paused[target] = true; }

void Scheduler::resumeTarget(const void* target) { _paused.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = _paused.find(target);
    return it != _paused.end() && it->second;
}

// Entries added during the pass wait for the next frame, and removed ones are only
// marked dead until the pass ends. Timers are only ever appended, so walking the first
// `count` in place sees the list as it stood; an update scheduled during the pass may
// reorder its list, which then is copied first (keepWalkedUpdates).
void Scheduler::update(float dt) {
    const size_t updates = _updates.size();
    _walkingUpdates = true;
    for (size_t i = 0; i < updates; ++i) {
        // The list is chosen anew at each step because an update may trigger the copy midway. Both
        // vectors share the same entries, so one marked dead after the copy is still skipped.
        UpdateEntry& e = *(_updatesCopied ? _updatesAtWalk : _updates)[i];
        if (!e.dead && !isTargetPaused(e.target)) e.target->update(dt);
    }
    _walkingUpdates = false;
    _updatesCopied = false;
    _updatesAtWalk.clear();
    const size_t timers = _timers.size();
    for (size_t i = 0; i < timers; ++i) {
        std::shared_ptr<Timer> t = _timers[i];  // its callback may unschedule it
        if (!t->dead && !isTargetPaused(t->target)) fire(*t, dt);
    }
    if (_dirty) purge();
}

void Scheduler::keepWalkedUpdates() {
    if (!_walkingUpdates || _updatesCopied) return;
    _updatesAtWalk = _updates;
    _updatesCopied = true;
}

void Scheduler::fire(Timer& timer, float dt) {
    // Summed 1/60 s steps fall a hair short of round intervals; allow a tenth of a millisecond.
    constexpr float kEpsilon = 1e-4f;
    timer.elapsed += dt;
    if (!timer.delayDone) {
        // With a delay, the first call comes when the delay ends, not an interval later: delay 1
        // and interval 0.5 fire at 1.0, 1.5 and so on.
        if (timer.elapsed + kEpsilon < timer.delay) return;
        timer.elapsed = std::max(0.f, timer.elapsed - timer.delay);
        timer.delayDone = true;
    } else if (timer.elapsed + kEpsilon < timer.interval) {
        return;
    } else {
        timer.elapsed = timer.interval > 0.f ? std::max(0.f, timer.elapsed - timer.interval) : 0.f;
    }
    // A timer fires at most once a frame, so a long frame carries over no more than one interval:
    // interval 0.1 with dt 0.25 leaves 0.15, cut to 0.1.
    if (timer.interval > 0.f) timer.elapsed = std::min(timer.elapsed, timer.interval);
    // `repeat` counts the calls after the first: 0 fires once, 2 fires three times.
    bool last = timer.repeat != kRepeatForever && timer.timesExecuted >= timer.repeat;
    ++timer.timesExecuted;
    if (last) {
        // Marked before the callback runs, so the callback can schedule the same key afresh
        // instead of merely changing this timer's interval.
        timer.dead = true;
        _dirty = true;
    }
    timer.callback(dt);  // the caller holds the timer, and nothing replaces a callback
}

void Scheduler::purge() {
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& e) { return e->dead; }),
                   _updates.end());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->dead; }),
                  _timers.end());
    _dirty = false;
}

}  // namespace engine
