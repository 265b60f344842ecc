#pragma once

#include <functional>
#include <utility>

namespace engine {

// The device's vibration, as the game asks for it. The platform layer
// installs whatever can shake in the player's hands (a gamepad's rumble on
// the desktop); until it does, or when nothing can, a request does nothing.
class Haptics {
public:
    using Rumble = std::function<void(int milliseconds)>;

    // Replaces the installed rumble; an empty one restores the silence.
    static void setRumble(Rumble rumble) { slot() = std::move(rumble); }

    // A request of no duration is no request.
    static void rumble(int milliseconds)
    {
        if (milliseconds > 0 && slot()) {
            slot()(milliseconds);
        }
    }

private:
    static Rumble& slot()
    {
        static Rumble installed;
        return installed;
    }
};

} // namespace engine
