/*
 * Passes each call by name to one current host: the installed one if there is any, otherwise the
 * platform's own. The build picks that platform host, JNI on Android and a small desktop class
 * elsewhere. The desktop class compares class and method names itself, and a call it does not know
 * ends quietly.
 */
#include "app/HostCalls.h"

#if !defined(__ANDROID__)
#include "app/AnalyticsBridge.h"
#include "engine/input/Haptics.h"
#endif

namespace {

#if !defined(__ANDROID__)

#ifndef KAELUN_VERSION
#error "KAELUN_VERSION must name the game's version (the build defines it)"
#endif

// The desktop has no Java helper class; this stands in for it, method by
// method, with the desktop's own services. Anything else is a method the host
// lacks, and is treated as such.
class DesktopHost final : public HostCalls::Host {
public:
    // None of the helper's methods takes no argument and returns nothing, so there is nothing to
    // match here.
    void callVoid(const std::string& /*methodName*/, const std::string& /*className*/) override {}

    void callVoid(const std::string& methodName, const std::string& className, int value) override
    {
        // Both names must match, so a method of the same name on another class does nothing.
        if (isHelper(className) && methodName == "Vibrate") {
            engine::Haptics::rumble(value);
        }
    }

    void callVoid(const std::string& methodName, const std::string& className, const std::string& a,
                  const std::string& b) override
    {
        if (isHelper(className) && methodName == "addCustomEvent") {
            AnalyticsBridge::writeDesktopEvent(a, b);
        }
    }

    std::string callString(const std::string& methodName, const std::string& className) override
    {
        if (isHelper(className) && methodName == "getVersionName") {
            return KAELUN_VERSION;
        }
        // An unknown method answers with an empty string, so callers need no separate error path.
        return {};
    }

    std::string callString(const std::string& /*methodName*/, const std::string& /*className*/,
                           const std::string& /*a*/) override
    {
        return {};
    }

private:
    // Compares the text, not the pointer, because one side is a std::string.
    static bool isHelper(const std::string& className) { return className == HostCalls::kHelperClass; }
};

using PlatformHost = DesktopHost;
#else
using PlatformHost = JniHost;
#endif

// Not owned: whoever installs a host must set null or another one before destroying it.
HostCalls::Host* g_installed = nullptr;

HostCalls::Host& currentHost()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid. The installed host is looked up on each call, so setHost takes effect from the next
    // one.
    static PlatformHost platformHost;
    return g_installed != nullptr ? *g_installed : platformHost;
}

} // namespace

void HostCalls::setHost(Host* host) { g_installed = host; }

void HostCalls::jniCommonVoidCall(const std::string& methodName, const std::string& className)
{
    currentHost().callVoid(methodName, className);
}

void HostCalls::jniCommonVoidCall(const std::string& methodName, const std::string& className, int value)
{
    currentHost().callVoid(methodName, className, value);
}

void HostCalls::jniCommonVoidCall(const std::string& methodName, const std::string& className,
                                  const std::string& a, const std::string& b)
{
    currentHost().callVoid(methodName, className, a, b);
}

std::string HostCalls::jniCommonStringCall(const std::string& methodName, const std::string& className)
{
    return currentHost().callString(methodName, className);
}

std::string HostCalls::jniCommonStringCall(const std::string& methodName, const std::string& className,
                                           const std::string& a)
{
    return currentHost().callString(methodName, className, a);
}
