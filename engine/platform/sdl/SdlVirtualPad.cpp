/*
 * Plugs a virtual controller into SDL and feeds it scripted states keyed by frame number. The
 * constructor starts the subsystem, attaches the device and opens it; apply() then writes a state
 * on the frame it is filed under. A null _joystick marks a failed setup and turns apply() into a
 * no-op.
 */
#include "engine/platform/sdl/SdlVirtualPad.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace engine {
namespace {

// SDL maps a virtual game controller's buttons and axes in its own enumeration order.
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
// apply() indexes kButtons by GamepadButton value, so a new button must be added here too, at the
// same position; only the count is checked.
static_assert(std::size(kButtons) == static_cast<size_t>(GamepadButton::Count));

Sint16 axisValue(float v) {
    // The range is symmetric: -1 gives -32767, 0.5 gives 16384.
    const float clamped = std::fmax(-1.f, std::fmin(1.f, v));
    return static_cast<Sint16>(std::lround(clamped * 32767.f));
}

}  // namespace

SdlVirtualPad::SdlVirtualPad(std::map<uint64_t, GamepadState> states) : _states(std::move(states)) {
    // Nobody is at a headless window, and SDL holds back a controller's events from an
    // application without focus unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    _init = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_init) return;
    _deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
    if (_deviceIndex >= 0) _joystick = SDL_JoystickOpen(_deviceIndex);
    if (!_joystick) std::fprintf(stderr, "virtual controller: %s\n", SDL_GetError());
}

// Undoes the constructor in reverse, skipping steps that never succeeded.
SdlVirtualPad::~SdlVirtualPad() {
    if (_joystick) SDL_JoystickClose(_joystick);
    if (_deviceIndex >= 0) SDL_JoystickDetachVirtual(_deviceIndex);
    if (_init) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlVirtualPad::apply(uint64_t frame) {
    // Exact match only: with states at 10 and 25, the first holds through frame 24.
    auto due = _states.find(frame);
    if (!_joystick || due == _states.end()) return;
    const GamepadState& s = due->second;
    // SDL's y grows downwards.
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTX, axisValue(s.leftStick.x));
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTY, axisValue(-s.leftStick.y));
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_RIGHTX, axisValue(s.rightStick.x));
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_RIGHTY, axisValue(-s.rightStick.y));
    // A state is complete, not a delta: buttons it leaves unpressed are released.
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
        SDL_JoystickSetVirtualButton(_joystick, kButtons[i], s.buttons[i] ? SDL_PRESSED : SDL_RELEASED);
}

}  // namespace engine
