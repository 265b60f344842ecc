#pragma once
// Where playback of one movement stands, and what it passes on the way: frame events,
// the wrap of a looping movement, the end of one that does not loop. Time is counted in
// frames of movement data; the caller turns seconds into frames.
//
// A frame event fires once per pass over its frame: the first step after start()
// includes frame 0, later steps include the frame they reach but not the one they left.
// A non-looping movement stops on its last frame and reports Complete once.

#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

struct PlaybackMark {
    enum class Kind { FrameEvent, LoopComplete, Complete };
    Kind kind = Kind::FrameEvent;
    const FrameEventData* event = nullptr;  // for FrameEvent, owned by the movement
};

class Playhead {
public:
    void start(const MovementData* movement);
    void clear() { *this = Playhead(); }
    void advance(float frames, std::vector<PlaybackMark>& out);

    const MovementData* movement() const { return _movement; }
    float frame() const { return _frame; }
    bool finished() const { return _finished; }

private:
    void passEvents(float from, float to, std::vector<PlaybackMark>& out);

    const MovementData* _movement = nullptr;
    float _frame = 0.f;
    bool _includeFrom = false;  // the next pass starts exactly on a frame not yet fired
    bool _finished = false;
};

}  // namespace engine
