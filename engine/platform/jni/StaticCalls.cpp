/*
 * Maps each public call shape to a JNI signature and a lambda, and runs the lambda through one
 * template that resolves the method first. When the lookup fails the lambda is skipped, so the
 * caller gets a default result rather than an error. Text arguments become Java strings inside the
 * lambda, and string results come back through takeString.
 */
#include "engine/platform/jni/StaticCalls.h"

#include "engine/platform/jni/JniHelper.h"

namespace engine::jni {

namespace {

// Resolves the method and hands it to `call`; the class reference goes when
// the call is done, whatever the call did.
template <typename Result, typename Call>
Result withStaticMethod(const std::string& className, const std::string& methodName, const char* signature,
                        Call&& call)
{
    MethodInfo info;
    if (!getStaticMethodInfo(info, className.c_str(), methodName.c_str(), signature)) {
        // Result() is valid for void too, which lets one template serve both kinds of call; for
        // std::string it is "".
        return Result();
    }
    // Only the class needs deleting: a method ID is not a reference.
    LocalRef classRef(info.env, info.classID);
    return call(info);
}

std::string takeString(JNIEnv* env, jobject returned)
{
    // Guarded before the check so that both exits release it. The exception must be cleared before
    // toStdString, because JNI forbids most calls while one is pending.
    LocalRef ref(env, returned);
    if (clearException(env)) {
        return {};
    }
    return toStdString(env, static_cast<jstring>(returned));
}

} // namespace

bool hasJavaVM() { return getJavaVM() != nullptr; }

void callStaticVoid(const std::string& className, const std::string& methodName)
{
    withStaticMethod<void>(className, methodName, "()V", [](const MethodInfo& m) {
        m.env->CallStaticVoidMethod(m.classID, m.methodID);
        clearException(m.env);
    });
}

void callStaticVoid(const std::string& className, const std::string& methodName, int value)
{
    withStaticMethod<void>(className, methodName, "(I)V", [value](const MethodInfo& m) {
        // The call is variadic, so the compiler cannot check the argument against "(I)V"; the two
        // must be changed together.
        m.env->CallStaticVoidMethod(m.classID, m.methodID, static_cast<jint>(value));
        clearException(m.env);
    });
}

void callStaticVoid(const std::string& className, const std::string& methodName, std::string_view a,
                    std::string_view b)
{
    withStaticMethod<void>(className, methodName, "(Ljava/lang/String;Ljava/lang/String;)V",
                           [a, b](const MethodInfo& m) {
                               jstring ja = newString(m.env, a);
                               // Each string is guarded as soon as it exists, so the early return
                               // still frees whichever one was created.
                               LocalRef refA(m.env, ja);
                               jstring jb = newString(m.env, b);
                               LocalRef refB(m.env, jb);
                               // Null here means the allocation failed. Empty text still makes a
                               // Java string and is passed on.
                               if (ja == nullptr || jb == nullptr) {
                                   return;
                               }
                               m.env->CallStaticVoidMethod(m.classID, m.methodID, ja, jb);
                               clearException(m.env);
                           });
}

std::string callStaticString(const std::string& className, const std::string& methodName)
{
    return withStaticMethod<std::string>(className, methodName, "()Ljava/lang/String;", [](const MethodInfo& m) {
        return takeString(m.env, m.env->CallStaticObjectMethod(m.classID, m.methodID));
    });
}

std::string callStaticString(const std::string& className, const std::string& methodName, std::string_view a)
{
    return withStaticMethod<std::string>(className, methodName, "(Ljava/lang/String;)Ljava/lang/String;",
                                         [a](const MethodInfo& m) -> std::string {
                                             jstring ja = newString(m.env, a);
                                             LocalRef refA(m.env, ja);
                                             // Java is not called without its argument; the caller
                                             // sees the same "" as for a failed lookup.
                                             if (ja == nullptr) {
                                                 return {};
                                             }
                                             return takeString(m.env,
                                                               m.env->CallStaticObjectMethod(m.classID,
                                                                                             m.methodID, ja));
                                         });
}

} // namespace engine::jni
