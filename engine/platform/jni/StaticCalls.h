#pragma once

#include <string>
#include <string_view>

// Calls into static methods of the host application's Java classes, for the
// few shapes the game needs, without exposing any Java type.
//
// Every call resolves the class and method afresh (a JNI path such as
// "com/kaelun/game/KaelunHelper" and a method name; the signature follows
// from the shape). When there is no VM, or the class or method is missing,
// nothing is called. Texts cross as UTF-8 on this side. A Java exception,
// from the lookup or thrown by the method, is cleared; a string call then
// answers "", as it does for a null Java string. No local reference outlives
// the call, so these are safe in a loop on a thread that never returns to Java.
namespace engine::jni {

// Whether a Java VM has been handed to the engine.
bool hasJavaVM();

// "()V"
void callStaticVoid(const std::string& className, const std::string& methodName);
// "(I)V"
void callStaticVoid(const std::string& className, const std::string& methodName, int value);
// "(Ljava/lang/String;Ljava/lang/String;)V"
void callStaticVoid(const std::string& className, const std::string& methodName, std::string_view a,
                    std::string_view b);
// "()Ljava/lang/String;"
std::string callStaticString(const std::string& className, const std::string& methodName);
// "(Ljava/lang/String;)Ljava/lang/String;"
std::string callStaticString(const std::string& className, const std::string& methodName, std::string_view a);

} // namespace engine::jni
