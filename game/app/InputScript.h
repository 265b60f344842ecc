#pragma once
// A replayable input script: frame-stamped taps, drags and key presses in design
// coordinates, one per line:
//
//   # comment
//   120 tap 735 66          press and release (released on the next frame)
//   130 down 96 97 [id]     finger down (id defaults to 0)
//   131 move 140 97 [id]
//   190 up 140 97 [id]
//   200 back                the Back key
//   201 menu                the Menu key
//
// Frames count from 1, like --frames and --screenshot.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Back, Menu };
    long frame = 0;
    Kind kind = Kind::Down;
    engine::Vec2 point;
    int id = 0;
};

class InputScript {
public:
    // Parses the text; on a bad line returns false with "line N: problem" in `error`.
    bool parse(const std::string& text, std::string& error);
    // Events due at this frame, in file order.
    std::vector<ScriptEvent> eventsAt(long frame) const;
    const std::vector<ScriptEvent>& events() const { return _events; }

private:
    std::vector<ScriptEvent> _events;
};

// Plays a script into the running game: each frame's events go to the touch and key
// dispatchers before the frame's updates run.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

private:
    void tick();
    InputScript _script;
    long _frame = 0;
};
