/*
 * Forwards vibration and version-name requests to the host's helper class through HostCalls; the
 * more-games action does nothing.
 */
#include "app/PlatBridge.h"

#include "app/HostCalls.h"

void PlatBridge::vibrate(int milliseconds)
{
    HostCalls::jniCommonVoidCall("Vibrate", HostCalls::kHelperClass, milliseconds);
}

std::string PlatBridge::getVersionName()
{
    return HostCalls::jniCommonStringCall("getVersionName", HostCalls::kHelperClass);
}

void PlatBridge::openMoreGameWeb() {}
