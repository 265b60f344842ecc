#include "engine/platform/InputMapper.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"

namespace engine {

InputMapper::InputMapper(TouchDispatcher& touches, KeypadDispatcher& keys, Size designSize)
    : _touches(touches), _keys(keys), _design(designSize), _window(designSize) {}

Vec2 InputMapper::toDesign(float windowX, float windowY) const {
    const float w = _window.width > 0 ? _window.width : _design.width;
    const float h = _window.height > 0 ? _window.height : _design.height;
    return {windowX * _design.width / w, _design.height - windowY * _design.height / h};
}

void InputMapper::mouseDown(float x, float y) {
    if (_mouseDown) return;
    _mouseDown = true;
    _touches.touchDown(0, toDesign(x, y));
}

void InputMapper::mouseMove(float x, float y) {
    if (_mouseDown) _touches.touchMove(0, toDesign(x, y));
}

void InputMapper::mouseUp(float x, float y) {
    if (!_mouseDown) return;
    _mouseDown = false;
    _touches.touchUp(0, toDesign(x, y));
}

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
    _touches.touchDown(id, toDesign(nx * _window.width, ny * _window.height));
}

void InputMapper::fingerMove(int64_t finger, float nx, float ny) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) _touches.touchMove(it->second, toDesign(nx * _window.width, ny * _window.height));
}

void InputMapper::fingerUp(int64_t finger, float nx, float ny) {
    auto it = _fingers.find(finger);
    if (it == _fingers.end()) return;
    const int id = it->second;
    _fingers.erase(it);
    _touches.touchUp(id, toDesign(nx * _window.width, ny * _window.height));
}

void InputMapper::keyDown(PlatformKey key) {
    switch (key) {
        case PlatformKey::Escape:
        case PlatformKey::Backspace:
        case PlatformKey::AndroidBack: _keys.dispatchBack(); break;
        case PlatformKey::F1:
        case PlatformKey::Menu: _keys.dispatchMenu(); break;
        case PlatformKey::Other: break;
    }
}

void InputMapper::focusLost(Application* app) {
    // A finger lifted while the window was away never reports: cancel it now.
    _touches.cancelAll();
    _fingers.clear();
    _mouseDown = false;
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
