#pragma once
// A game controller that is not there: SDL's virtual joystick, plugged in as a game
// controller, whose buttons and sticks take the states it is given from their frame on.
// The game hears it through the same controller events as a real one, so controller
// play is tested on machines without a controller, headless too.

#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/platform/Gamepad.h"

namespace engine {

class SdlVirtualPad {
public:
    explicit SdlVirtualPad(std::map<uint64_t, GamepadState> states);
    ~SdlVirtualPad();
    SdlVirtualPad(const SdlVirtualPad&) = delete;
    SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

    // False (with SDL's reason on stderr) when SDL could not plug it in.
    bool attached() const { return _joystick != nullptr; }
    // Sets the state due at this frame, if one is.
    void apply(uint64_t frame);

private:
    std::map<uint64_t, GamepadState> _states;
    int _deviceIndex = -1;
    SDL_Joystick* _joystick = nullptr;
    bool _init = false;
};

}  // namespace engine
