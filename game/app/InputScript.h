#pragma once
// A replayable input script: frame-stamped taps, drags and key presses in design
// coordinates, one per line:
//
//   # comment
//   120 tap 735 66          press and release (released on the next frame)
//   130 down 96 97 [id]     finger down (id defaults to 0)
//   131 move 140 97 [id]
//   190 up 140 97 [id]
//   195 cancel              the window lost focus: every touch cancelled, and a battle
//                           in play opens its pause menu
//   200 back                the Back key
//   201 menu                the Menu key
//   210 pad C LX LY RX RY LT RT [BUTTON...] [BUTTON=K...]
//                           the controller from now on: connected (0/1), sticks, triggers,
//                           the buttons held (a b x y back start lb rb up down left right)
//                           and how often each was pressed since start
//
// Frames count from 1, like --frames and --screenshot. A frame's events reach the
// engine before that frame runs.
//
// A recording (--record) is such a script whose first line is "# kaelun recording",
// followed by "# version V", "# rules R", "# seed N", "# options ...", "# profile {...}"
// about the session and the build it came from, and, when the session ended normally,
// "# end FRAMES". A recording's seed and end must be numbers (the end a frame a script
// may name); a recording that says otherwise is refused like any other bad line.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/platform/Gamepad.h"

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Cancel, Back, Menu, Pad };
    long frame = 0;
    Kind kind = Kind::Down;
    engine::Vec2 point;
    int id = 0;
    engine::GamepadState pad;  // for Pad
};

// What a recording says about its session.
struct RecordingHeader {
    bool present = false;           // the text is a recording, not a hand-written script
    std::string version;            // the game that recorded it
    std::string rules;              // the identity of that build's rules and data; empty before builds named it
    std::optional<long long> seed;
    std::string options;            // the options that shape play, as typed on a command line
    std::string profile;            // the stored profile it started from, as the report writes it
    long end = 0;                   // its last frame; 0 when it did not end normally
};

class InputScript {
public:
    // Parses the text; on a bad line returns false with "line N: problem" in `error`.
    bool parse(const std::string& text, std::string& error);
    // Events due at this frame, in file order.
    std::vector<ScriptEvent> eventsAt(long frame) const;
    const std::vector<ScriptEvent>& events() const { return _events; }
    const RecordingHeader& header() const { return _header; }
    // The frame of the last event, 0 when there is none.
    long lastEventFrame() const { return _events.empty() ? 0 : _events.back().frame; }

    // The line that reads back as `event` (numbers round-trip exactly), with its newline.
    static std::string line(const ScriptEvent& event);
    // The header lines of a recording, "# end" excepted.
    static std::string headerLines(const RecordingHeader& header);
    static std::string endLine(long frames);

private:
    // True when `line` belongs to a recording's header; `problem` says what is wrong with it.
    bool readHeaderLine(const std::string& line, std::string& problem);
    std::vector<ScriptEvent> _events;
    RecordingHeader _header;
};

class InputRecording;
namespace engine {
class InputListener;
}

// Plays a script into the running game: the loop hands it each frame's number before
// the frame runs, and it gives the touch and key dispatchers and the controller state
// what the script holds for that frame. A recording, if given, hears them too.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script, InputRecording* echo = nullptr);
    void deliver(long frame);

private:
    static void hear(engine::InputListener& listener, const ScriptEvent& event);

    InputScript _script;
    InputRecording* _echo;
    size_t _next = 0;  // the first event not yet delivered (events are in frame order)
};
