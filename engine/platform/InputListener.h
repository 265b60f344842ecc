#pragma once
// Hears every input the platform hands the engine, after the window's events have been
// mapped: touches in design points with their engine ids, the Back and Menu keys, touches
// cancelled by a focus loss, and each change of the controller's state. A session
// recorder implements it; feeding the same calls back reproduces what the engine saw.

#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/platform/Gamepad.h"

namespace engine {

class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void touchDown(int id, Vec2 point) = 0;
    virtual void touchMove(int id, Vec2 point) = 0;
    virtual void touchUp(int id, Vec2 point) = 0;
    virtual void touchesCancelled() = 0;
    virtual void backKey() = 0;
    virtual void menuKey() = 0;
    virtual void gamepadChanged(const GamepadState& state) = 0;
    // What a recorder has written so far, for a host that offers it to the player (a web
    // page's "save recording"); empty for a listener that keeps nothing.
    virtual std::string_view transcript() const { return {}; }
};

}  // namespace engine
