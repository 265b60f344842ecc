/*
 * Turns elapsed time into frames on a playhead, hands the resulting pose to the armature and
 * queues the marks passed on the way as events. Each queued event carries the generation current
 * at that moment; play and stop raise the generation, which makes older events stale. Listeners
 * run only from deliverPending, after the new pose has been noted, and may call back into play,
 * stop or update while the queue is being walked.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <cmath>

#include "engine/armature/Armature.h"

namespace engine {
namespace {

// Listeners that keep replaying movements on START would otherwise never let an update
// end; what is left waits for the next frame.
constexpr int kMaxEventsPerUpdate = 256;

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : _armature(armature) {}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    if (_current < 0) return none;
    return _armature->getArmatureData().movements[static_cast<size_t>(_current)].name;
}

int ArmatureAnimation::getMovementCount() const {
    return static_cast<int>(_armature->getArmatureData().movements.size());
}

bool ArmatureAnimation::hasMovement(const std::string& movementName) const {
    return _armature->getArmatureData().movementIndex(movementName) >= 0;
}

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
    std::vector<std::string> names;
    for (const MovementData& m : _armature->getArmatureData().movements) names.push_back(m.name);
    return names;
}

void ArmatureAnimation::play(const std::string& movementName) {
    const int index = _armature->getArmatureData().movementIndex(movementName);
    if (index >= 0) playByIndex(index);
}

// An index out of range leaves the current movement untouched. Otherwise the generation is raised
// before START is queued, so START belongs to the new movement and survives while older events do
// not.
void ArmatureAnimation::playByIndex(int index) {
    if (index < 0 || index >= getMovementCount()) return;
    const MovementData& movement = _armature->getArmatureData().movements[static_cast<size_t>(index)];
    ++_generation;
    dropStaleEvents();
    _current = index;
    _playhead.start(&movement);
    _playing = true;
    _paused = false;
    _armature->applyPose(&movement, 0.f);
    queueMovementEvent(START);
}

// The current index and the playhead are left alone, so the pose holds and the movement's name can
// still be read.
void ArmatureAnimation::stop() {
    ++_generation;
    dropStaleEvents();
    _playing = false;
    _paused = false;
}

void ArmatureAnimation::pause() {
    if (_playing) _paused = true;
}

void ArmatureAnimation::resume() { _paused = false; }

void ArmatureAnimation::setSpeedScale(float scale) {
    // NaN would pass the comparison with zero, hence the separate finite test. Zero is accepted
    // and freezes the playhead.
    if (!std::isfinite(scale) || scale < 0.f) return;
    _speedScale = scale;
    for (const RefPtr<Bone>& bone : _armature->getBones()) {
        for (size_t i = 0; i < bone->getDisplayCount(); ++i) {
            if (auto* child = dynamic_cast<Armature*>(bone->getDisplayNode(static_cast<int>(i)))) {
                // Recurses through the child's own animation, so armatures nested deeper are
                // reached as well.
                child->getAnimation()->setSpeedScale(scale);
            }
        }
    }
}

Connection ArmatureAnimation::connectMovementEvent(MovementEventListener listener) {
    return _movementSignal.connect(std::move(listener));
}

Connection ArmatureAnimation::connectMovementEvent(EventReceiver& owner, MovementEventListener listener) {
    return _movementSignal.connect(owner, std::move(listener));
}

Connection ArmatureAnimation::connectFrameEvent(FrameEventListener listener) {
    return _frameSignal.connect(std::move(listener));
}

Connection ArmatureAnimation::connectFrameEvent(EventReceiver& owner, FrameEventListener listener) {
    return _frameSignal.connect(owner, std::move(listener));
}

void ArmatureAnimation::dropStaleEvents() {
    // While events are delivered the loop skips stale ones itself and owns the list.
    if (_delivering) return;
    std::erase_if(_pending, [this](const Pending& p) { return p.generation != _generation; });
}

void ArmatureAnimation::queueMovementEvent(MovementEventType type) {
    _pending.push_back(Pending{_generation, type, _current, nullptr});
}

void ArmatureAnimation::update(float dt) {
    if (_playing && !_paused && dt > 0.f) {
        // At 24 frames a second and speed 0.5, a dt of 0.1 s advances 1.2 frames.
        const float frames = dt * _armature->getSkeletonData().frameRate * _speedScale;
        _marks.clear();
        _playhead.advance(frames, _marks);
        for (const PlaybackMark& mark : _marks) {
            if (mark.kind == PlaybackMark::Kind::FrameEvent) {
                // START only fills the field here: delivery tests the event pointer first and
                // never reads the type of a frame event.
                _pending.push_back(Pending{_generation, START, _current, mark.event});
            } else {
                queueMovementEvent(mark.kind == PlaybackMark::Kind::Complete ? COMPLETE : LOOP_COMPLETE);
            }
        }
        // Completion does not raise the generation, so the COMPLETE just queued is still
        // delivered.
        if (_playhead.finished()) _playing = false;
        _armature->applyPose(_playhead.movement(), _playhead.frame());
    }
    // Runs even when paused or when dt is zero, so a START queued by play, or events left from the
    // last frame, still go out.
    deliverPending();
}

void ArmatureAnimation::deliverPending() {
    if (_delivering) return;  // a listener stepping the armature by hand: the outer loop delivers
    _delivering = true;
    size_t next = 0;
    // By index: a listener may queue more (a play on START), which may move the list.
    for (int n = 0; n < kMaxEventsPerUpdate && next < _pending.size(); ++n) {
        // Copied, because a listener that queues an event may reallocate the list.
        const Pending p = _pending[next++];
        if (p.generation != _generation) continue;  // the movement it belonged to was left
        const std::string& movement = _armature->getArmatureData().movements[static_cast<size_t>(p.movement)].name;
        if (p.event) {
            _frameSignal.emit(_armature, p.event->bone.empty() ? nullptr : _armature->getBone(p.event->bone),
                              p.event->name);
        } else {
            _movementSignal.emit(_armature, p.type, movement);
        }
    }
    // Removes just the entries walked, stale ones included. If 300 were waiting, 256 go and 44
    // stay at the front for the next update.
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(next));
    _delivering = false;
}

}  // namespace engine
