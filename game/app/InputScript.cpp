#include "app/InputScript.h"

#include <algorithm>
#include <limits>
#include <sstream>

#include "engine/core/Director.h"

namespace {
// A tap releases on the frame after its own, which must still have a number.
constexpr long kLastScriptFrame = std::numeric_limits<long>::max() - 1;
}  // namespace

bool InputScript::parse(const std::string& text, std::string& error) {
    _events.clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        long frame = 0;
        std::string verb;
        if (!(words >> frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(lineNo) + ": expected a frame number";
            return false;
        }
        if (frame < 1 || !(words >> verb)) {
            error = "line " + std::to_string(lineNo) + ": expected FRAME (from 1) and an action";
            return false;
        }
        if (frame > kLastScriptFrame) {
            error = "line " + std::to_string(lineNo) + ": frame " + std::to_string(frame) + " is past the last frame (" +
                    std::to_string(kLastScriptFrame) + ")";
            return false;
        }
        ScriptEvent e;
        e.frame = frame;
        if (verb == "back" || verb == "menu") {
            e.kind = verb == "back" ? ScriptEvent::Kind::Back : ScriptEvent::Kind::Menu;
            _events.push_back(e);
            continue;
        }
        float x = 0, y = 0;
        if (!(words >> x >> y)) {
            error = "line " + std::to_string(lineNo) + ": '" + verb + "' needs X and Y";
            return false;
        }
        e.point = {x, y};
        words >> e.id;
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
            error = "line " + std::to_string(lineNo) + ": unknown action '" + verb + "'";
            return false;
        }
    }
    std::stable_sort(_events.begin(), _events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

std::vector<ScriptEvent> InputScript::eventsAt(long frame) const {
    std::vector<ScriptEvent> out;
    for (const auto& e : _events) {
        if (e.frame == frame) out.push_back(e);
    }
    return out;
}

namespace {
constexpr const char* kScriptKey = "input-script";
}

ScriptPlayer::ScriptPlayer(InputScript script) : _script(std::move(script)) {
    // Priority below every game update: the events of frame N reach the game in frame N.
    engine::Director::getInstance()->getScheduler().schedule([this](float) { tick(); }, this, kScriptKey, 0.f,
                                                             engine::Scheduler::kRepeatForever, 0.f, false);
}

ScriptPlayer::~ScriptPlayer() {
    if (engine::Director::exists()) engine::Director::getInstance()->getScheduler().unscheduleAllForTarget(this);
}

void ScriptPlayer::tick() {
    ++_frame;
    auto* d = engine::Director::getInstance();
    for (const ScriptEvent& e : _script.eventsAt(_frame)) {
        switch (e.kind) {
            case ScriptEvent::Kind::Down: d->getTouchDispatcher().touchDown(e.id, e.point); break;
            case ScriptEvent::Kind::Move: d->getTouchDispatcher().touchMove(e.id, e.point); break;
            case ScriptEvent::Kind::Up: d->getTouchDispatcher().touchUp(e.id, e.point); break;
            case ScriptEvent::Kind::Back: d->getKeypadDispatcher().dispatchBack(); break;
            case ScriptEvent::Kind::Menu: d->getKeypadDispatcher().dispatchMenu(); break;
        }
    }
}
