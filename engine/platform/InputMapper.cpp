/*
 * Turns raw mouse, finger, key and focus reports into dispatcher calls. Touch positions pass
 * through toDesign, and each touch then runs through down, move or up, which tell the listener
 * first and the dispatcher second. The finger map and the mouse flag remember what is down, so a
 * move or release with no matching press is dropped.
 */
#include "engine/platform/InputMapper.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputDevice.h"
#include "engine/platform/InputListener.h"

namespace engine {

InputMapper::InputMapper(TouchDispatcher& touches, KeypadDispatcher& keys, Size designSize)
    : _touches(touches), _keys(keys), _design(designSize), _window(designSize) {}

// Scales each axis separately and flips y. With an 800 × 480 design in a 1600 × 960 window, (400,
// 240) becomes (200, 480 − 120) = (200, 360). A window side of zero or less is replaced by the
// design side, which avoids a division by zero.
Vec2 InputMapper::toDesign(float windowX, float windowY) const {
    const float w = _window.width > 0 ? _window.width : _design.width;
    const float h = _window.height > 0 ? _window.height : _design.height;
    return {windowX * _design.width / w, _design.height - windowY * _design.height / h};
}

void InputMapper::mouseDown(float x, float y) {
    if (_mouseDown) return;
    _mouseDown = true;
    down(0, toDesign(x, y));
}

void InputMapper::mouseMove(float x, float y) {
    if (_mouseDown) move(0, toDesign(x, y));
}

void InputMapper::mouseUp(float x, float y) {
    // focusLost clears the flag, so a release arriving after it is ignored: touch 0 has already
    // been cancelled.
    if (!_mouseDown) return;
    _mouseDown = false;
    up(0, toDesign(x, y));
}

// The listener hears each touch before the engine acts on it, in the order the engine does.
void InputMapper::down(int id, Vec2 p) {
    // Set only here, not in move or up, so LastInput counts each touch once.
    LastInput::set(InputDevice::Touch);
    if (_listener) _listener->touchDown(id, p);
    _touches.touchDown(id, p);
}

void InputMapper::move(int id, Vec2 p) {
    if (_listener) _listener->touchMove(id, p);
    _touches.touchMove(id, p);
}

void InputMapper::up(int id, Vec2 p) {
    if (_listener) _listener->touchUp(id, p);
    _touches.touchUp(id, p);
}

// Tries ids upward from 1, since 0 belongs to the mouse. With 1 and 3 in use it returns 2.
int InputMapper::idForNewFinger() const {
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [finger, used] : _fingers) taken = taken || used == id;
        if (!taken) return id;
    }
    return id;
}

void InputMapper::fingerDown(int64_t finger, float nx, float ny) {
    if (_fingers.count(finger)) return;
    const int id = idForNewFinger();
    _fingers[finger] = id;
    down(id, toDesign(nx * _window.width, ny * _window.height));
}

void InputMapper::fingerMove(int64_t finger, float nx, float ny) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) move(it->second, toDesign(nx * _window.width, ny * _window.height));
}

void InputMapper::fingerUp(int64_t finger, float nx, float ny) {
    auto it = _fingers.find(finger);
    if (it == _fingers.end()) return;
    const int id = it->second;
    // The id is copied out first because erasing invalidates the iterator.
    _fingers.erase(it);
    up(id, toDesign(nx * _window.width, ny * _window.height));
}

void InputMapper::keyDown(PlatformKey key) {
    if (key != PlatformKey::Other) LastInput::set(InputDevice::Keyboard);
    switch (key) {
        case PlatformKey::Escape:
        case PlatformKey::Backspace:
        case PlatformKey::AndroidBack:
            if (_listener) _listener->backKey();
            _keys.dispatchBack();
            break;
        case PlatformKey::F1:
        case PlatformKey::Menu:
            if (_listener) _listener->menuKey();
            _keys.dispatchMenu();
            break;
        case PlatformKey::Other: break;
    }
}

void InputMapper::focusLost(Application* app) {
    // A finger lifted while the window was away never reports: cancel it now.
    if (_listener) _listener->touchesCancelled();
    _touches.cancelAll();
    _fingers.clear();
    _mouseDown = false;
    // Cancelling above runs on every report; only the application's callback is limited to once
    // per loss.
    if (_background) return;
    _background = true;
    if (app) app->applicationDidEnterBackground();
}

void InputMapper::focusGained(Application* app) {
    if (!_background) return;
    _background = false;
    if (app) app->applicationWillEnterForeground();
}

}  // namespace engine
