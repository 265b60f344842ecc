#include "engine/platform/jni/JniHelper.h"

#include "engine/platform/jni/Utf16.h"

#include <atomic>

namespace engine::jni {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// A thread we attached must detach before it ends, or the VM cannot shut
// down (and on Android the runtime aborts).
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local ThreadAttachment t_attachment;

JNIEnv* attach(JavaVM* vm)
{
    JNIEnv* env = nullptr;
#if defined(__ANDROID__)
    const jint rc = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (rc != JNI_OK) {
        return nullptr;
    }
    t_attachment.vm = vm;
    return env;
}

} // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* getJavaVM() { return g_vm.load(); }

JNIEnv* getEnv()
{
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) {
        return env;
    }
    return rc == JNI_EDETACHED ? attach(vm) : nullptr;
}

bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                         const char* signature)
{
    info = MethodInfo{};
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return false;
    }
    // A lookup made with an exception still pending is undefined; start clean.
    clearException(env);
    jclass cls = env->FindClass(className);
    if (clearException(env) || cls == nullptr) {
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (clearException(env) || method == nullptr) {
        env->DeleteLocalRef(cls);
        return false;
    }
    info = MethodInfo{env, cls, method};
    return true;
}

jstring newString(JNIEnv* env, std::string_view utf8)
{
    // NewStringUTF wants modified UTF-8 (emoji as two 3-byte surrogates, NUL
    // as two bytes); going through UTF-16 sidesteps that dialect entirely.
    const std::u16string utf16 = utf8ToUtf16(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                  static_cast<jsize>(utf16.size()));
    if (clearException(env)) {
        return nullptr;
    }
    return text;
}

std::string toStdString(JNIEnv* env, jstring text)
{
    if (text == nullptr) {
        return {};
    }
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (clearException(env) || chars == nullptr) {
        return {};
    }
    const std::u16string utf16(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
    env->ReleaseStringChars(text, chars);
    return utf16ToUtf8(utf16);
}

} // namespace engine::jni

#if defined(__ANDROID__)
// The runtime calls this when it loads the game's library: the one moment the
// VM is handed to native code.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_6;
}
#endif
