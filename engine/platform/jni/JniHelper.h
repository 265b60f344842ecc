#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// The one place that speaks raw JNI. Game code uses StaticCalls.h instead,
// which needs no Java headers.
namespace engine::jni {

// A resolved static method. `classID` is a local reference the caller owns
// and must delete once the call is made.
struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The process's Java VM: set from JNI_OnLoad on Android, by whoever created
// the VM elsewhere (the tests). Null means there is no Java to call.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment, attaching the thread to the VM on first
// use (it is detached again when the thread ends). Null without a VM.
JNIEnv* getEnv();

// Resolves `className` (a JNI path such as "com/kaelun/game/KaelunHelper")
// and one of its static methods. On failure nothing is left behind: no
// reference, no pending Java exception.
bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                         const char* signature);

// Clears a pending Java exception, if any; says whether there was one.
bool clearException(JNIEnv* env);

// A new local Java string holding `utf8`, or null (exception cleared) when the
// VM cannot allocate it.
jstring newString(JNIEnv* env, std::string_view utf8);

// The UTF-8 text of a Java string; empty for null.
std::string toStdString(JNIEnv* env, jstring text);

// Deletes a local reference when it goes out of scope.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef()
    {
        if (ref_ != nullptr) {
            env_->DeleteLocalRef(ref_);
        }
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

private:
    JNIEnv* env_;
    jobject ref_;
};

} // namespace engine::jni
