#pragma once
// Game controllers: the first one connected feeds engine::Gamepad and gives the
// engine's haptics hook its rumble. Unplugging it hands over to the next one.

#include <SDL.h>

#include <vector>

namespace engine {

class SdlGamepad {
public:
    SdlGamepad();
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // True when the event was a controller's.
    bool handle(const SDL_Event& event);

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void refreshState();
    SDL_GameController* active() const { return _controllers.empty() ? nullptr : _controllers.front(); }

    bool _init = false;
    std::vector<SDL_GameController*> _controllers;
};

}  // namespace engine
