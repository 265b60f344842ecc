#pragma once
// Fullscreen or windowed, as the game asks for it. The desktop platform installs a
// switch while its window is open; headless runs and the web page install none (the
// page keeps its own fullscreen button), and there every request does nothing.
//
// The game is told of every change, whoever made it (its own settings, or F11 and
// Alt+Enter, which the platform handles), so it can remember the choice.

#include <functional>
#include <utility>

namespace engine {

class WindowMode {
public:
    // Makes the window fullscreen or not; true when the window is now as asked.
    using Switch = std::function<bool(bool fullscreen)>;
    using Listener = std::function<void(bool fullscreen)>;

    // An empty switch means there is nothing to switch.
    static void install(Switch s) {
        slots().change = std::move(s);
        slots().fullscreen = false;
    }
    static void setListener(Listener l) { slots().listener = std::move(l); }

    static bool available() { return static_cast<bool>(slots().change); }
    static bool isFullscreen() { return slots().fullscreen; }

    static void setFullscreen(bool on) {
        Slots& s = slots();
        if (!s.change || s.fullscreen == on || !s.change(on)) return;
        s.fullscreen = on;
        if (s.listener) s.listener(on);
    }
    static void toggle() { setFullscreen(!isFullscreen()); }

private:
    struct Slots {
        Switch change;
        Listener listener;
        bool fullscreen = false;
    };
    static Slots& slots() {
        static Slots s;
        return s;
    }
};

}  // namespace engine
