#pragma once
// Playback of an armature's movements, and the events it reports.
//
// Movements are played by name or by number (file order). Playing a movement that does
// not exist changes nothing: the current one goes on. Playing restarts from frame 0 with
// the new movement's pose at once, even the movement already playing. A movement of
// `duration` frames lasts duration / (frameRate × speed scale) seconds of the frames'
// dt (the game clock; paused with the armature's node); a looping one wraps, a
// non-looping one stops on its last frame and holds that pose.
//
// Events are delivered during the armature's per-frame update, in the order they happen:
//   START          when a movement begins (the update after play),
//   LOOP_COMPLETE  each time a looping movement wraps,
//   COMPLETE       once when a non-looping movement reaches its end;
// and frame events when playback passes a frame that carries one. A listener may stop,
// pause, play another movement, or remove and release the armature: the armature stays
// alive until the update returns, and events of the movement it left are dropped (the
// new movement's START is delivered in the same update).
//
// Listeners: keep the returned Connection (or a ScopedConnection), or connect through an
// EventReceiver owner so the connection ends with it (see Signal.h).

#include <functional>
#include <string>
#include <vector>

#include "engine/armature/Playhead.h"
#include "engine/armature/Signal.h"

namespace engine {

class Armature;
class Bone;

// Unscoped so handlers written against an int event type compare with it directly.
enum MovementEventType : int { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

using MovementEventListener = std::function<void(Armature*, MovementEventType, const std::string& movementName)>;
// `bone` is the bone the event belongs to, null for an event of the whole movement.
using FrameEventListener = std::function<void(Armature*, Bone* bone, const std::string& eventName)>;

class ArmatureAnimation {
public:
    explicit ArmatureAnimation(Armature* armature);
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    void play(const std::string& movementName);
    void playByIndex(int index);
    // Halts on the current pose; nothing more is reported for the movement.
    void stop();
    void pause();
    void resume();

    // 1 is the data's own rate; the game plays everything at 0.5. Child armatures shown
    // by the bones follow. Negative or non-finite scales are refused.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return _speedScale; }

    // The movement last played ("" before any), also after it completed or was stopped.
    const std::string& getCurrentMovementID() const;
    int getCurrentMovementIndex() const { return _current; }
    // True while a movement advances: not before play, after stop or completion, or while paused.
    bool isPlaying() const { return _playing && !_paused; }
    bool isPaused() const { return _paused; }
    // The last non-looping movement played reached its end.
    bool isComplete() const { return _playhead.finished(); }
    // Frames of movement data since the movement (or its current loop) began.
    float getCurrentFrame() const { return _playhead.frame(); }
    int getMovementCount() const;
    bool hasMovement(const std::string& movementName) const;
    std::vector<std::string> getMovementNames() const;

    Connection connectMovementEvent(MovementEventListener listener);
    Connection connectMovementEvent(EventReceiver& owner, MovementEventListener listener);
    Connection connectFrameEvent(FrameEventListener listener);
    Connection connectFrameEvent(EventReceiver& owner, FrameEventListener listener);

    // The armature's per-frame step: advances by dt seconds and delivers what happened.
    void update(float dt);

private:
    // Names stay in the skeleton's data, so queueing an event copies no string.
    struct Pending {
        unsigned generation = 0;
        MovementEventType type = START;
        int movement = -1;
        const FrameEventData* event = nullptr;  // null for a movement event
    };

    void queueMovementEvent(MovementEventType type);
    void dropStaleEvents();
    void deliverPending();

    Armature* _armature;
    Playhead _playhead;
    int _current = -1;
    bool _playing = false;
    bool _paused = false;
    float _speedScale = 1.f;
    unsigned _generation = 0;  // grows with every play and stop; older events are dropped
    bool _delivering = false;
    std::vector<Pending> _pending;  // kept at its size: a warm update allocates nothing
    std::vector<PlaybackMark> _marks;
    Signal<Armature*, MovementEventType, const std::string&> _movementSignal;
    Signal<Armature*, Bone*, const std::string&> _frameSignal;
};

}  // namespace engine
