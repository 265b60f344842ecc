/*
 * Turns controller and keyboard events into one pad state and passes rumble requests to the active
 * controller. The constructor opens the controllers already present, and from then on the event
 * loop passes each event to handle(). That updates the shared _inputs and calls refreshState(),
 * which reads the first controller in _controllers and publishes the result. If the controller
 * subsystem fails to start, handle() still serves the keyboard.
 */
#include "engine/platform/sdl/SdlGamepad.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/input/Haptics.h"
#include "engine/platform/Gamepad.h"
#include "engine/platform/InputDevice.h"

namespace engine {
namespace {

// Sticks at rest rarely read exactly zero; below this they count as centred.
constexpr float kDeadZone = 0.2f;

// SDL's axis range is -32768 to 32767, so a full negative push gives about -1.00003; callers clamp
// the result.
float axis(SDL_GameController* c, SDL_GameControllerAxis a) {
    return static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.f;
}

Vec2 stick(SDL_GameController* c, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
    // SDL's y grows downwards; the engine's upwards.
    Vec2 v(std::clamp(axis(c, x), -1.f, 1.f), std::clamp(-axis(c, y), -1.f, 1.f));
    // The test is on the length of the vector, not on each axis: (0.15, 0.1) is about 0.18 long
    // and becomes zero, while (0.15, 0.15) is about 0.21 and passes unchanged.
    return v.length() < kDeadZone ? Vec2() : v;
}

// SDL's button for each of ours, in GamepadButton order.
constexpr SDL_GameControllerButton kSdlButtons[] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
// Loops up to GamepadButton::Count index this table, so the sizes must match. Only the size is
// checked here; the order must be kept by hand.
static_assert(std::size(kSdlButtons) == static_cast<size_t>(GamepadButton::Count));

}  // namespace

// Scan codes are USB HID usage ids, as engine::Key is.
static_assert(static_cast<int>(Key::W) == SDL_SCANCODE_W && static_cast<int>(Key::Return) == SDL_SCANCODE_RETURN &&
              static_cast<int>(Key::Up) == SDL_SCANCODE_UP && static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT);

// Translates SDL's button back to ours by searching the table; a button that is not in it is
// ignored.
void SdlGamepad::countPress(SDL_GameControllerButton button) {
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
        if (kSdlButtons[i] == button) _inputs.buttonPressed(static_cast<GamepadButton>(i));
}

SdlGamepad::SdlGamepad() {
    _init = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_init) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
    // The hook looks up the active controller on each call, so rumble follows a handover and does
    // nothing when none is connected.
    Haptics::setRumble([this](int ms) {
        if (SDL_GameController* c = active()) SDL_GameControllerRumble(c, 0xC000, 0xFFFF, static_cast<Uint32>(ms));
    });
}

SdlGamepad::~SdlGamepad() {
    // The hook captured this object, so it has to go before the object does.
    Haptics::setRumble(nullptr);
    for (SDL_GameController* c : _controllers) SDL_GameControllerClose(c);
    // Leaves a neutral pad behind, so nothing stays held after this object is gone.
    Gamepad::mutableState() = GamepadState();
    if (_init) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // SDL returns the same pointer for a device that is already open, so the search keeps each
    // controller in the list once.
    if (std::find(_controllers.begin(), _controllers.end(), c) == _controllers.end()) _controllers.push_back(c);
    refreshState();
}

void SdlGamepad::close(SDL_JoystickID id) {
    for (auto it = _controllers.begin(); it != _controllers.end(); ++it) {
        // A removal names the controller by instance id, while open() takes a device index; the
        // two numbers are not interchangeable.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
            SDL_GameControllerClose(*it);
            _controllers.erase(it);
            break;
        }
    }
    refreshState();
}

void SdlGamepad::refreshState() {
    GamepadState raw;
    SDL_GameController* c = active();
    if (c) {
        raw.connected = true;
        raw.leftStick = stick(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
        raw.rightStick = stick(c, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
        raw.leftTrigger = std::max(0.f, axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        raw.rightTrigger = std::max(0.f, axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
            raw.buttons[i] = SDL_GameControllerGetButton(c, kSdlButtons[i]) != 0;
        }
    }
    // A null pointer tells _inputs that no controller is connected; publishing still follows,
    // because keys may be held.
    _inputs.setController(c ? &raw : nullptr);
    _inputs.publish();
}

bool SdlGamepad::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
            // The press is counted before refreshState(), so it is already in _inputs when the
            // state is published.
            LastInput::set(InputDevice::Controller);
            countPress(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            refreshState();
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // A stick pushed well past its dead zone is the player picking the controller up.
            if (std::abs(e.caxis.value) > 16000) LastInput::set(InputDevice::Controller);
            refreshState();
            return true;
        case SDL_CONTROLLERBUTTONUP: refreshState(); return true;
        case SDL_WINDOWEVENT:
            // Keys released while the window was away would stay held down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                _inputs.releaseKeys();
                refreshState();
            }
            // Not claimed as a controller event, so the loop can still react to the window losing
            // focus.
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // By position: the key where a US keyboard has W is "up" on every layout.
            if (!e.key.repeat) {
                if (e.type == SDL_KEYDOWN) LastInput::set(InputDevice::Keyboard);
                _inputs.key(static_cast<Key>(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                refreshState();
            }
            return false;
        default: return false;
    }
}

}  // namespace engine
