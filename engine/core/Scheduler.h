#pragma once
// Per-frame updates and timed callbacks, with pause and resume by target.
//
// Callbacks may schedule, unschedule or destroy anything, themselves included:
// removals take effect at once (a removed callback never runs again) and the
// bookkeeping is tidied after the frame's pass.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    // Calls target->update(dt) every frame; lower priorities first, equal ones in order of scheduling.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    // Scheduling an existing key of the target only changes its interval.
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        bool dead = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0.f;
        unsigned timesExecuted = 0;
        bool delayDone = false;
        bool dead = false;
    };
    void fire(Timer& timer, float dt);
    void purge();
    void keepWalkedUpdates();

    std::vector<std::shared_ptr<UpdateEntry>> _updates;
    std::vector<std::shared_ptr<Timer>> _timers;
    // The update list as the running pass found it, copied only when the pass reorders it.
    std::vector<std::shared_ptr<UpdateEntry>> _updatesAtWalk;
    bool _walkingUpdates = false;
    bool _updatesCopied = false;
    std::unordered_map<const void*, bool> _paused;
    bool _dirty = false;
};

}  // namespace engine
