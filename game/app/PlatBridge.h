#pragma once

#include <string>

// The device services of the host application.
class PlatBridge {
public:
    // Vibrates the device (unless the player switched rumble off); the battle asks for
    // 100 ms on every critical hit.
    static void vibrate(int milliseconds);

    // The application's version name, for the main menu; "" when the host
    // cannot tell. An owned string: there is nothing for the caller to free.
    static std::string getVersionName();

    // The more-games button's action: there is no such page, so nothing happens.
    static void openMoreGameWeb();
};
