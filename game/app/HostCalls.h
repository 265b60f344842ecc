#pragma once

#include "engine/platform/jni/StaticCalls.h"

#include <string>

// Calls a static method of the host application's helper class by name. The
// five shapes below are all the game uses; the name of each operation gives
// the Java signature it calls.
//
// Where the calls land is a `Host`: on Android the Java helper class through
// JNI, on the desktop the game's own stand-ins for the device services. A
// host that lacks the class or method makes a void call do nothing and a
// string call answer "".
class HostCalls {
public:
    // The host application's helper class, with the static methods
    // "Vibrate" (I)V, "getVersionName" ()Ljava/lang/String; and
    // "addCustomEvent" (Ljava/lang/String;Ljava/lang/String;)V.
    static constexpr const char* kHelperClass = "com/kaelun/game/KaelunHelper";

    class Host {
    public:
        virtual ~Host() = default;
        virtual void callVoid(const std::string& methodName, const std::string& className) = 0;
        virtual void callVoid(const std::string& methodName, const std::string& className, int value) = 0;
        virtual void callVoid(const std::string& methodName, const std::string& className, const std::string& a,
                              const std::string& b) = 0;
        virtual std::string callString(const std::string& methodName, const std::string& className) = 0;
        virtual std::string callString(const std::string& methodName, const std::string& className,
                                       const std::string& a) = 0;
    };

    // Routes every call to `host` (not owned); null restores the platform's own.
    static void setHost(Host* host);

    // "()V"
    static void jniCommonVoidCall(const std::string& methodName, const std::string& className);
    // "(I)V"
    static void jniCommonVoidCall(const std::string& methodName, const std::string& className, int value);
    // "(Ljava/lang/String;Ljava/lang/String;)V"
    static void jniCommonVoidCall(const std::string& methodName, const std::string& className, const std::string& a,
                                  const std::string& b);
    // "()Ljava/lang/String;"
    static std::string jniCommonStringCall(const std::string& methodName, const std::string& className);
    // "(Ljava/lang/String;)Ljava/lang/String;"
    static std::string jniCommonStringCall(const std::string& methodName, const std::string& className,
                                           const std::string& a);
};

// The Java host: the VM the engine was handed. The Android build uses it by
// default; elsewhere it serves whoever brings a VM (the bridge's own tests).
// Defined here, inline, so a desktop game that never uses it links no Java.
class JniHost final : public HostCalls::Host {
public:
    void callVoid(const std::string& methodName, const std::string& className) override
    {
        engine::jni::callStaticVoid(className, methodName);
    }
    void callVoid(const std::string& methodName, const std::string& className, int value) override
    {
        engine::jni::callStaticVoid(className, methodName, value);
    }
    void callVoid(const std::string& methodName, const std::string& className, const std::string& a,
                  const std::string& b) override
    {
        engine::jni::callStaticVoid(className, methodName, a, b);
    }
    std::string callString(const std::string& methodName, const std::string& className) override
    {
        return engine::jni::callStaticString(className, methodName);
    }
    std::string callString(const std::string& methodName, const std::string& className,
                           const std::string& a) override
    {
        return engine::jni::callStaticString(className, methodName, a);
    }
};
