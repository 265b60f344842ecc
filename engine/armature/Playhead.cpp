/*
 * Moves a frame position through one movement and appends what it passes to the caller's list.
 * advance cuts a step at each wrap or at the end and hands the pieces to passEvents.
 */
#include "engine/armature/Playhead.h"

#include <cmath>

namespace engine {
namespace {

// A huge step (a stalled frame) wraps a short loop many times; after this many wraps the
// rest is skipped rather than reported.
constexpr int kMaxWrapsPerStep = 64;

}  // namespace

void Playhead::start(const MovementData* movement) {
    _movement = movement;
    _frame = 0.f;
    _includeFrom = true;
    _finished = false;
}

void Playhead::passEvents(float from, float to, std::vector<PlaybackMark>& out) {
    for (const FrameEventData& e : _movement->events) {
        // An event at frame 10 fires on a step from 8 to 10, but not again on the step from 10 to
        // 12.
        const bool after = _includeFrom ? e.frame >= from : e.frame > from;
        if (after && e.frame <= to) out.push_back({PlaybackMark::Kind::FrameEvent, &e});
    }
    _includeFrom = false;
}

void Playhead::advance(float frames, std::vector<PlaybackMark>& out) {
    // The negated comparison also rejects NaN, which a plain frames < 0 would let through.
    if (!_movement || _finished || !(frames >= 0.f)) return;
    const float duration = _movement->duration;
    float to = _frame + frames;
    if (!_movement->loop) {
        if (to >= duration) {
            passEvents(_frame, duration, out);
            _frame = duration;
            _finished = true;
            out.push_back({PlaybackMark::Kind::Complete, nullptr});
            return;
        }
        passEvents(_frame, to, out);
        _frame = to;
        return;
    }
    int wraps = 0;
    // With duration 10, a step of 15 from frame 8 passes 8–10, 0–10 and 0–3, with two LoopComplete
    // marks.
    while (to >= duration) {
        passEvents(_frame, duration, out);
        out.push_back({PlaybackMark::Kind::LoopComplete, nullptr});
        to -= duration;
        _frame = 0.f;
        _includeFrom = true;
        if (++wraps == kMaxWrapsPerStep) to = std::fmod(to, duration);
    }
    passEvents(_frame, to, out);
    _frame = to;
}

}  // namespace engine
