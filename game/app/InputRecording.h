#pragma once
// --record: writes the input a session receives as a script that --script replays
// exactly. It hears the window's input where the engine takes it (touches in design
// points, Back, Menu, cancelled touches, the controller's state) and the events a
// script delivers, stamped with the frame they reach the engine before. Lines go to
// the file as they happen, so a session that crashes leaves its recording behind.

#include <fstream>
#include <string>

#include "app/InputScript.h"
#include "engine/platform/InputListener.h"

class InputRecording final : public engine::InputListener {
public:
    // Creates the file and writes the header; false with one line in `error` if it cannot.
    bool open(const std::string& path, const RecordingHeader& header, std::string& error);
    // The loop is about to run `frame`: what arrives after it belongs to the next one.
    void beforeStep(long frame) { _next = frame + 1; }
    // The session ended normally after `frames` frames.
    void finish(long frames);
    // Everything written so far (the web page offers it for download).
    const std::string& text() const { return _text; }
    std::string_view transcript() const override { return _text; }

    void write(const ScriptEvent& event);

    void touchDown(int id, engine::Vec2 point) override { touch(ScriptEvent::Kind::Down, id, point); }
    void touchMove(int id, engine::Vec2 point) override { touch(ScriptEvent::Kind::Move, id, point); }
    void touchUp(int id, engine::Vec2 point) override { touch(ScriptEvent::Kind::Up, id, point); }
    void touchesCancelled() override { plain(ScriptEvent::Kind::Cancel); }
    void backKey() override { plain(ScriptEvent::Kind::Back); }
    void menuKey() override { plain(ScriptEvent::Kind::Menu); }
    void gamepadChanged(const engine::GamepadState& state) override;

    ~InputRecording() override;

private:
    void touch(ScriptEvent::Kind kind, int id, engine::Vec2 point);
    void plain(ScriptEvent::Kind kind);
    void append(const std::string& lines);

    std::ofstream _out;
    std::string _path;
    std::string _text;
    long _next = 1;
};
