#pragma once
// Game controllers: the first one connected feeds engine::Gamepad and gives the
// engine's haptics hook its rumble. Unplugging it hands over to the next one.
//
// The keyboard plays the same pad on the desktop, read by key position (scan codes),
// through the installed PadLayout: by default arrows or WASD are the left stick, J/Space
// A, U B, K X, L Y, I the right shoulder, Enter Start. Keys and a controller may be used
// together.

#include <SDL.h>

#include <vector>

#include "engine/platform/Gamepad.h"
#include "engine/platform/PadLayout.h"

namespace engine {

class SdlGamepad {
public:
    SdlGamepad();
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // True when the event was a controller's (key events are also passed on, for Back).
    bool handle(const SDL_Event& event);

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void refreshState();
    SDL_GameController* active() const { return _controllers.empty() ? nullptr : _controllers.front(); }

    void countPress(SDL_GameControllerButton button);

    bool _init = false;
    PadInputs _inputs;
    std::vector<SDL_GameController*> _controllers;
};

}  // namespace engine
