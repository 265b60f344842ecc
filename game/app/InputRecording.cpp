/*
 * Turns each input callback into a ScriptEvent stamped with _next, has InputScript format it, and
 * hands the text to append(). Everything written goes through append(), which keeps one copy in
 * memory and one in the file. open() comes first, so that the header precedes the events.
 */
#include "app/InputRecording.h"

#include <iostream>

bool InputRecording::open(const std::string& path, const RecordingHeader& header, std::string& error) {
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        error = path + ": cannot write the recording";
        return false;
    }
    _path = path;
    append(InputScript::headerLines(header));
    return true;
}

InputRecording::~InputRecording() = default;

void InputRecording::finish(long frames) { append(InputScript::endLine(frames)); }

void InputRecording::write(const ScriptEvent& event) { append(InputScript::line(event)); }

void InputRecording::touch(ScriptEvent::Kind kind, int id, engine::Vec2 point) {
    ScriptEvent e;
    e.frame = _next;
    e.kind = kind;
    e.id = id;
    e.point = point;
    write(e);
}

void InputRecording::plain(ScriptEvent::Kind kind) {
    ScriptEvent e;
    e.frame = _next;
    e.kind = kind;
    write(e);
}

void InputRecording::gamepadChanged(const engine::GamepadState& state) {
    ScriptEvent e;
    e.frame = _next;
    e.kind = ScriptEvent::Kind::Pad;
    e.pad = state;
    write(e);
}

// The copy in _text grows even when no file is open or a write has failed, so text() still returns
// the whole session.
void InputRecording::append(const std::string& lines) {
    _text += lines;
    if (!_out.is_open()) return;
    // Flushed line by line: the recording of a session that crashes is the one worth having.
    _out << lines << std::flush;
    // Closing the file makes later calls return at the is_open() test, so the message is printed
    // once.
    if (!_out) {
        std::cerr << "kaelun: " << _path << ": cannot write the recording; it stops here\n";
        _out.close();
    }
}
