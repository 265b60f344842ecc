/*
 * Converts between script text and ScriptEvents in both directions, and feeds parsed events into
 * the running engine. parse() tries each line as a recording header first, then as a frame number,
 * a verb and its arguments, and leaves the events sorted by frame. ScriptPlayer relies on that
 * order, because it walks them with one index that only moves forward. line(), headerLines() and
 * endLine() write what parse() reads, so a changed verb, header key or button name has to change
 * on both sides.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <iomanip>
#include <limits>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/InputRecording.h"
#include "engine/core/Director.h"
#include "engine/platform/InputDevice.h"

namespace {

// A tap releases on the frame after its own, which must still have a number.
constexpr long kLastScriptFrame = std::numeric_limits<long>::max() - 1;

// Compared with the whole line: with anything added after it, the line is an ordinary comment and
// the header keys below it are ignored.
constexpr const char* kRecordingMark = "# kaelun recording";

// Script names of the controller's buttons, in GamepadButton order.
constexpr const char* kButtonNames[] = {"a",  "b",  "x",  "y",    "back", "start",
                                        "lb", "rb", "up", "down", "left", "right"};
// Catches a missing or extra name but not a wrong order, and the position of a name here is its
// index into buttons and presses.
static_assert(std::size(kButtonNames) == static_cast<size_t>(engine::GamepadButton::Count));

std::string lineError(int lineNo, const std::string& problem) {
    return "line " + std::to_string(lineNo) + ": " + problem;
}

// Reads "C LX LY RX RY LT RT [BUTTON...]".
bool readPad(std::istringstream& words, engine::GamepadState& pad, std::string& problem) {
    int connected = 0;
    if (!(words >> connected >> pad.leftStick.x >> pad.leftStick.y >> pad.rightStick.x >> pad.rightStick.y >>
          pad.leftTrigger >> pad.rightTrigger)) {
        problem = "'pad' needs CONNECTED LX LY RX RY LT RT";
        return false;
    }
    pad.connected = connected != 0;
    for (std::string word; words >> word;) {
        // NAME: held; NAME=K: pressed K times since start.
        const auto eq = word.find('=');
        // Without '=' eq is npos, and substr() then takes the whole word.
        const std::string name = word.substr(0, eq);
        auto it = std::find(std::begin(kButtonNames), std::end(kButtonNames), name);
        if (it == std::end(kButtonNames)) {
            problem = "unknown controller button '" + name + "'";
            return false;
        }
        const auto b = it - std::begin(kButtonNames);
        // Held and counted are separate words: "a a=3" marks the button held with 3 presses, while
        // "a=3" alone sets the count and leaves it not held.
        if (eq == std::string::npos) {
            pad.buttons[b] = true;
            continue;
        }
        char* end = nullptr;
        const unsigned long count = std::strtoul(word.c_str() + eq + 1, &end, 10);
        // For "a=" strtoul() reads nothing and end already points at the terminator, so only the
        // length test refuses it; "a=3x" is refused because end stops at the x.
        if (eq + 1 == word.size() || *end != '\0') {
            problem = "'" + word + "' needs a count of presses";
            return false;
        }
        pad.presses[b] = static_cast<uint32_t>(count);
    }
    return true;
}

// A whole number in [lowest, highest], and nothing else.
bool readWhole(const std::string& text, long long lowest, long long highest, long long& out) {
    // strtoll() skips leading blanks and turns empty text into 0 with end at the terminator, so
    // both have to be refused before the call.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    // strtoll() does not clear errno on success. On overflow it returns the nearest limit, which
    // would pass the range check for a seed, so errno is the only sign of it.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < lowest || v > highest) return false;
    out = v;
    return true;
}

}  // namespace

// True means the line was taken as a header line, even a bad one; parse() tells the two apart by
// whether `problem` is empty. False hands the line back as a comment or an event. Before the mark
// has been seen "# seed 5" is just a comment, and so is an unknown key after it.
bool InputScript::readHeaderLine(const std::string& line, std::string& problem) {
    if (line == kRecordingMark) return _header.present = true;
    if (!_header.present || line.rfind("# ", 0) != 0) return false;
    std::istringstream words(line.substr(2));
    std::string key;
    words >> key;
    std::string rest;
    // Takes the rest of the line rather than one word, since options and the profile may contain
    // spaces.
    std::getline(words >> std::ws, rest);
    // For a value with nothing but blanks, find_last_not_of() gives npos, and npos + 1 wraps to 0,
    // so the whole string is erased.
    rest.erase(rest.find_last_not_of(" \t") + 1);
    long long number = 0;
    if (key == "version") _header.version = rest;
    else if (key == "rules") _header.rules = rest;
    else if (key == "options") _header.options = rest;
    else if (key == "profile") _header.profile = rest;
    else if (key == "seed") {
        if (readWhole(rest, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), number))
            _header.seed = number;
        else problem = "'# seed " + rest + "' needs the session's seed, a whole number";
    } else if (key == "end") {
        // The replay runs to this frame: a number that is no frame would run it for ever.
        if (readWhole(rest, 1, kLastScriptFrame, number)) _header.end = static_cast<long>(number);
        else problem = "'# end " + rest + "' needs the session's last frame, from 1 to " + std::to_string(kLastScriptFrame);
    } else return false;
    return true;
}

// Starts from empty, so the same object can parse again. On failure the events read before the bad
// line stay in _events, unsorted; use them only when this returns true.
bool InputScript::parse(const std::string& text, std::string& error) {
    _events.clear();
    _header = RecordingHeader();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Text with CRLF line ends leaves a '\r' here, which would keep the recording mark from
        // matching.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string headerProblem;
        if (readHeaderLine(line, headerProblem)) {
            if (headerProblem.empty()) continue;
            error = lineError(lineNo, headerProblem);
            return false;
        }
        // Comments are cut only after the header check, because header lines start with '#' too
        // and would be emptied here.
        auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        long frame = 0;
        std::string verb;
        // The read fails both on a line that is blank once its comment is cut, which is skipped,
        // and on one that starts with something other than a number, which is an error.
        if (!(words >> frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = lineError(lineNo, "expected a frame number");
            return false;
        }
        if (frame < 1 || !(words >> verb)) {
            error = lineError(lineNo, "expected FRAME (from 1) and an action");
            return false;
        }
        if (frame > kLastScriptFrame) {
            error = lineError(lineNo, "frame " + std::to_string(frame) + " is past the last frame (" +
                                          std::to_string(kLastScriptFrame) + ")");
            return false;
        }
        ScriptEvent e;
        e.frame = frame;
        if (verb == "back" || verb == "menu" || verb == "cancel") {
            e.kind = verb == "back" ? ScriptEvent::Kind::Back
                     : verb == "menu" ? ScriptEvent::Kind::Menu
                                      : ScriptEvent::Kind::Cancel;
            _events.push_back(e);
            continue;
        }
        if (verb == "pad") {
            e.kind = ScriptEvent::Kind::Pad;
            std::string problem;
            if (!readPad(words, e.pad, problem)) {
                error = lineError(lineNo, problem);
                return false;
            }
            _events.push_back(e);
            continue;
        }
        float x = 0, y = 0;
        if (!(words >> x >> y)) {
            error = lineError(lineNo, "'" + verb + "' needs X and Y");
            return false;
        }
        e.point = {x, y};
        // The result is not checked because the id is optional: when it is missing, e.id keeps its
        // default of 0.
        words >> e.id;
        // "120 tap 735 66" becomes a Down at frame 120 and an Up at frame 121, with the same point
        // and id.
        if (verb == "tap") {
            e.kind = ScriptEvent::Kind::Down;
            _events.push_back(e);
            ScriptEvent up = e;
            up.kind = ScriptEvent::Kind::Up;
            up.frame = frame + 1;
            _events.push_back(up);
        } else if (verb == "down" || verb == "move" || verb == "up") {
            e.kind = verb == "down" ? ScriptEvent::Kind::Down
                     : verb == "move" ? ScriptEvent::Kind::Move
                                      : ScriptEvent::Kind::Up;
            _events.push_back(e);
        } else {
            error = lineError(lineNo, "unknown action '" + verb + "'");
            return false;
        }
    }
    // A tap's release can land ahead of earlier events: "120 tap" followed by "120 back" gives
    // frames 120, 121, 120. The sort has to be stable so that events of one frame keep their file
    // order, such as a down before its move.
    std::stable_sort(_events.begin(), _events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

// Searches the whole list on each call and is independent of how far a ScriptPlayer has got.
std::vector<ScriptEvent> InputScript::eventsAt(long frame) const {
    std::vector<ScriptEvent> out;
    for (const auto& e : _events) {
        if (e.frame == frame) out.push_back(e);
    }
    return out;
}

std::string InputScript::line(const ScriptEvent& e) {
    std::ostringstream out;
    out << std::setprecision(9) << e.frame << ' ';  // 9 digits bring every float back bit for bit
    switch (e.kind) {
        case ScriptEvent::Kind::Down: out << "down " << e.point.x << ' ' << e.point.y << ' ' << e.id; break;
        case ScriptEvent::Kind::Move: out << "move " << e.point.x << ' ' << e.point.y << ' ' << e.id; break;
        case ScriptEvent::Kind::Up: out << "up " << e.point.x << ' ' << e.point.y << ' ' << e.id; break;
        case ScriptEvent::Kind::Cancel: out << "cancel"; break;
        case ScriptEvent::Kind::Back: out << "back"; break;
        case ScriptEvent::Kind::Menu: out << "menu"; break;
        case ScriptEvent::Kind::Pad: {
            const engine::GamepadState& p = e.pad;
            out << "pad " << (p.connected ? 1 : 0) << ' ' << p.leftStick.x << ' ' << p.leftStick.y << ' '
                << p.rightStick.x << ' ' << p.rightStick.y << ' ' << p.leftTrigger << ' ' << p.rightTrigger;
            // Only held buttons and nonzero counts are written. parse() fills a new GamepadState
            // for each pad line, so a line describes the whole controller, not a change from the
            // one before.
            for (size_t b = 0; b < std::size(kButtonNames); ++b) {
                if (p.buttons[b]) out << ' ' << kButtonNames[b];
            }
            for (size_t b = 0; b < std::size(kButtonNames); ++b) {
                if (p.presses[b] != 0) out << ' ' << kButtonNames[b] << '=' << p.presses[b];
            }
            break;
        }
    }
    out << '\n';
    return out.str();
}

// The mark has to come first, as readHeaderLine() ignores the other keys until it has seen it. The
// seed is tested for presence, not value, so a seed of 0 is written.
std::string InputScript::headerLines(const RecordingHeader& h) {
    std::string out = std::string(kRecordingMark) + "\n# version " + h.version + "\n";
    if (!h.rules.empty()) out += "# rules " + h.rules + "\n";
    if (h.seed) out += "# seed " + std::to_string(*h.seed) + "\n";
    out += "# options " + h.options + "\n";
    out += "# profile " + h.profile + "\n";
    return out;
}

// May follow the events, since header lines are accepted anywhere after the mark.
std::string InputScript::endLine(long frames) { return "# end " + std::to_string(frames) + "\n"; }

// The recording is not owned and has to outlive the player.
ScriptPlayer::ScriptPlayer(InputScript script, InputRecording* echo) : _script(std::move(script)), _echo(echo) {}

// The recording hears a script's events the way it hears the window's, and stamps them
// the same way: a headless replay checks the stamping a windowed session relies on.
void ScriptPlayer::hear(engine::InputListener& listener, const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEvent::Kind::Down: listener.touchDown(e.id, e.point); break;
        case ScriptEvent::Kind::Move: listener.touchMove(e.id, e.point); break;
        case ScriptEvent::Kind::Up: listener.touchUp(e.id, e.point); break;
        case ScriptEvent::Kind::Cancel: listener.touchesCancelled(); break;
        case ScriptEvent::Kind::Back: listener.backKey(); break;
        case ScriptEvent::Kind::Menu: listener.menuKey(); break;
        case ScriptEvent::Kind::Pad: listener.gamepadChanged(e.pad); break;
    }
}

// Each event is delivered at most once. Events of a skipped frame are dropped, not delivered late:
// after deliver(10), deliver(12) passes over those of frame 11.
void ScriptPlayer::deliver(long frame) {
    auto* d = engine::Director::getInstance();
    const auto& events = _script.events();
    while (_next < events.size() && events[_next].frame < frame) ++_next;  // frames the run never reached
    for (; _next < events.size() && events[_next].frame == frame; ++_next) {
        const ScriptEvent& e = events[_next];
        // The recording stamps the event with its own counter, not with e.frame, so deliver(frame)
        // has to run before the recording's beforeStep(frame): deliver(1) stamps 1, beforeStep(1)
        // moves the counter to 2, and deliver(2) stamps 2. Hearing the event before it is
        // dispatched puts it in the file even if handling it crashes.
        if (_echo) hear(*_echo, e);
        switch (e.kind) {
            case ScriptEvent::Kind::Down:
                engine::LastInput::set(engine::InputDevice::Touch);
                d->getTouchDispatcher().touchDown(e.id, e.point);
                break;
            case ScriptEvent::Kind::Move: d->getTouchDispatcher().touchMove(e.id, e.point); break;
            case ScriptEvent::Kind::Up: d->getTouchDispatcher().touchUp(e.id, e.point); break;
            case ScriptEvent::Kind::Cancel:
                d->getTouchDispatcher().cancelAll();
                AppDelegate::pauseBattleInPlay();
                break;
            case ScriptEvent::Kind::Back: d->getKeypadDispatcher().dispatchBack(); break;
            case ScriptEvent::Kind::Menu: d->getKeypadDispatcher().dispatchMenu(); break;
            case ScriptEvent::Kind::Pad:
                // A pad line with CONNECTED 0 makes the keyboard the last input used.
                engine::LastInput::set(e.pad.connected ? engine::InputDevice::Controller : engine::InputDevice::Keyboard);
                // The state is replaced as a whole, so a button that the new line leaves out is no
                // longer held.
                engine::Gamepad::mutableState() = e.pad;
                break;
        }
    }
}
