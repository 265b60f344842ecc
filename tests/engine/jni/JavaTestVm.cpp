/*
 * Starts one Java VM for the test program, hands it to the engine, and offers plain JNI helpers
 * for static Java fields and methods. An environment registered during static initialisation
 * creates the VM before the first test and destroys it after the last. The VM's printed text
 * collects in one string; JniTest notes its length at set-up and at tear-down searches what was
 * added since for warnings and fatal messages. The helpers take their JNIEnv from mainEnv, so they
 * must run on a thread attached to the VM.
 */
#include "JavaTestVm.h"

#include "engine/platform/jni/JniHelper.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace jnitest {

namespace {

// Guards g_output, because the VM may print from threads other than the one running the tests.
std::mutex g_outputMutex;
std::string g_output;
JavaVM* g_vm = nullptr;

// The VM's own printing goes through this, -Xcheck:jni warnings included.
jint JNICALL captureVmOutput(FILE* /*stream*/, const char* format, va_list args)
{
    char buffer[4096];
    // Text beyond 4095 characters is cut, yet the returned length is that of the whole text, as a
    // caller of vfprintf expects.
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard lock(g_outputMutex);
    g_output += buffer;
    return length;
}

class JavaVmEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // This string must live until JNI_CreateJavaVM returns, because options points into its
        // buffer.
        std::string classPath = std::string("-Djava.class.path=") + KAELUN_JNI_CLASS_PATH;
        JavaVMOption options[] = {
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        // With JNI_FALSE, a VM that does not know -Xcheck:jni refuses to start instead of running
        // unchecked.
        args.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        // The creating thread becomes attached to the VM, which is why mainEnv can get by with
        // GetEnv alone.
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        engine::jni::setJavaVM(g_vm);
    }

    void TearDown() override
    {
        // The engine lets go of the VM before it is destroyed, so no call can go to a dead one.
        engine::jni::setJavaVM(nullptr);
        if (g_vm != nullptr) {
            g_vm->DestroyJavaVM();
            g_vm = nullptr;
        }
    }
};

// The variable exists for its initialiser, which registers the environment before main runs.
// GoogleTest owns the object and deletes it.
[[maybe_unused]] auto* const g_environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

jclass findClass(JNIEnv* env, const char* className)
{
    jclass cls = env->FindClass(className);
    if (cls == nullptr) {
        // A failed FindClass leaves a Java exception pending; cleared here, it is not reported a
        // second time at tear-down.
        env->ExceptionClear();
        ADD_FAILURE() << "test class missing: " << className;
    }
    return cls;
}

// The test's own JNI must be as careful as the code it checks, or the VM's
// complaints about it would drown the ones that matter.
void expectNoException(JNIEnv* env, const char* what)
{
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        ADD_FAILURE() << "Java exception in the test's own " << what;
    }
}

jfieldID staticField(JNIEnv* env, jclass cls, const char* field, const char* type)
{
    jfieldID id = env->GetStaticFieldID(cls, field, type);
    expectNoException(env, field);
    return id;
}

} // namespace

JNIEnv* mainEnv()
{
    // GetEnv looks up the calling thread's environment and attaches nothing, so on a thread
    // unknown to the VM the result is null.
    JNIEnv* env = nullptr;
    g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    return env;
}

std::string vmOutput()
{
    std::lock_guard lock(g_outputMutex);
    return g_output;
}

int staticInt(const char* className, const char* field)
{
    JNIEnv* env = mainEnv();
    jclass cls = findClass(env, className);
    const int value = env->GetStaticIntField(cls, staticField(env, cls, field, "I"));
    env->DeleteLocalRef(cls);
    return value;
}

// An empty optional stands for a Java null, which keeps it distinct from an empty string.
std::optional<std::u16string> staticString(const char* className, const char* field)
{
    JNIEnv* env = mainEnv();
    jclass cls = findClass(env, className);
    auto text = static_cast<jstring>(
        env->GetStaticObjectField(cls, staticField(env, cls, field, "Ljava/lang/String;")));
    std::optional<std::u16string> result;
    if (text != nullptr) {
        const jchar* chars = env->GetStringChars(text, nullptr);
        // The length is given explicitly because the text may contain NUL and GetStringChars
        // promises no terminator. The characters are copied before they are released.
        result.emplace(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(env->GetStringLength(text)));
        env->ReleaseStringChars(text, chars);
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(cls);
    return result;
}

void setStaticString(const char* className, const char* field, const std::u16string& value)
{
    JNIEnv* env = mainEnv();
    jclass cls = findClass(env, className);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(value.data()), static_cast<jsize>(value.size()));
    expectNoException(env, "NewString");
    env->SetStaticObjectField(cls, staticField(env, cls, field, "Ljava/lang/String;"), text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(cls);
}

int callStaticInt(const char* className, const char* method)
{
    JNIEnv* env = mainEnv();
    jclass cls = findClass(env, className);
    jmethodID id = env->GetStaticMethodID(cls, method, "()I");
    expectNoException(env, method);
    const int value = env->CallStaticIntMethod(cls, id);
    expectNoException(env, method);
    env->DeleteLocalRef(cls);
    return value;
}

void callReset(const char* className)
{
    JNIEnv* env = mainEnv();
    jclass cls = findClass(env, className);
    jmethodID reset = env->GetStaticMethodID(cls, "reset", "()V");
    expectNoException(env, "reset lookup");
    env->CallStaticVoidMethod(cls, reset);
    expectNoException(env, "reset");
    env->DeleteLocalRef(cls);
}

void JniTest::SetUp()
{
    ASSERT_NE(g_vm, nullptr) << "the Java VM did not start";
    callReset("com/kaelun/test/JniProbe");
    callReset("com/kaelun/game/KaelunHelper");
    // The mark is set after the resets, so anything printed while they run is not held against the
    // test.
    forgetOutputSoFar();
}

void JniTest::TearDown()
{
    // TearDown also runs after SetUp has failed for want of a VM, and mainEnv would then
    // dereference null.
    if (g_vm == nullptr) {
        return;
    }
    EXPECT_FALSE(mainEnv()->ExceptionCheck()) << "a Java exception was left pending";
    // Cleared after the check, so that one test's exception does not spill into the next.
    mainEnv()->ExceptionClear();
    const std::string output = outputDuringTest();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << "the VM complained:\n" << output;
    EXPECT_EQ(output.find("FATAL"), std::string::npos) << "the VM complained:\n" << output;
}

// With a mark of 120 and 150 characters collected, this returns the last 30. g_output only grows,
// so the mark cannot lie past its end and substr does not throw.
std::string JniTest::outputDuringTest() const { return vmOutput().substr(outputMark_); }

void JniTest::forgetOutputSoFar() { outputMark_ = vmOutput().size(); }

} // namespace jnitest
