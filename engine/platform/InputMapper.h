#pragma once
// Turns what the window reports (mouse, fingers, keys, focus) into engine input:
// touches in design points with stable ids, the Back and Menu keys, and background /
// foreground changes. Knows no SDL type, so the rules are testable on their own.
//
// Touch ids: the mouse is touch 0; every finger gets the smallest free id from 1 up for
// as long as it stays down. Losing focus cancels every touch in progress.

#include <cstdint>
#include <map>

#include "engine/core/Geometry.h"

namespace engine {

class Application;
class InputListener;
class TouchDispatcher;
class KeypadDispatcher;

enum class PlatformKey { Other, Escape, Backspace, AndroidBack, F1, Menu };

class InputMapper {
public:
    InputMapper(TouchDispatcher& touches, KeypadDispatcher& keys, Size designSize);

    // Told of every touch and key handed to the engine (null: no one listens).
    void setListener(InputListener* listener) { _listener = listener; }
    // The window's size in the same units as the positions handed in below.
    void setWindowSize(float width, float height) { _window = Size(width, height); }
    // Window point (origin top left, y down) to design point (origin bottom left, y up).
    Vec2 toDesign(float windowX, float windowY) const;

    void mouseDown(float x, float y);
    void mouseMove(float x, float y);
    void mouseUp(float x, float y);
    // Finger positions are fractions 0..1 of the window, as touch screens report them.
    void fingerDown(int64_t finger, float nx, float ny);
    void fingerMove(int64_t finger, float nx, float ny);
    void fingerUp(int64_t finger, float nx, float ny);
    void keyDown(PlatformKey key);

    // Focus changes reach the application once per change, however often reported.
    void focusLost(Application* app);
    void focusGained(Application* app);
    bool isInBackground() const { return _background; }

private:
    int idForNewFinger() const;
    void down(int id, Vec2 p);
    void move(int id, Vec2 p);
    void up(int id, Vec2 p);

    TouchDispatcher& _touches;
    KeypadDispatcher& _keys;
    InputListener* _listener = nullptr;
    Size _design;
    Size _window;
    bool _mouseDown = false;
    bool _background = false;
    std::map<int64_t, int> _fingers;
};

}  // namespace engine
