/*
 * Passes device requests on to the host's helper class, dropping a vibration before the call when
 * the player's rumble option is off.
 */
#include "app/PlatBridge.h"

#include "app/HostCalls.h"
#include "app/PlayerOptions.h"

void PlatBridge::vibrate(int milliseconds)
{
    if (!PlayerOptions::isRumbleOn()) return;
    HostCalls::jniCommonVoidCall("Vibrate", HostCalls::kHelperClass, milliseconds);
}

std::string PlatBridge::getVersionName()
{
    return HostCalls::jniCommonStringCall("getVersionName", HostCalls::kHelperClass);
}

void PlatBridge::openMoreGameWeb() {}
