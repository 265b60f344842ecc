/*
 * Checks the engine's static-call functions against a live, checked Java VM: texts and numbers
 * must cross unchanged, failures must end in empty results, and no thread or local reference may
 * be left behind. A typical test calls callStaticVoid or callStaticString, then reads the probe
 * class's static fields through the separate jnitest helpers to learn what Java received. The
 * fixtures derive from JniTest, so the probe is reset before each test, and a VM warning or a
 * pending exception fails the test at tear-down.
 */
#include "JavaTestVm.h"
#include "TextCases.h"

#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/StaticCalls.h"

#include <climits>
#include <thread>
#include <vector>

namespace {

using namespace engine::jni;
using jnitest::JniTest;
using jnitest::staticInt;
using jnitest::staticString;

constexpr const char* kProbe = "com/kaelun/test/JniProbe";

class StaticCallsReachJava : public JniTest {};

TEST_F(StaticCallsReachJava, VoidCallRunsTheMethodOnce)
{
    callStaticVoid(kProbe, "ping");
    EXPECT_EQ(staticInt(kProbe, "pings"), 1);
}

TEST_F(StaticCallsReachJava, IntArgumentArrivesUnchanged)
{
    // The two limits cover the full range of a Java int, and the five values account for the
    // intCalls of 5 below.
    for (const int value : {100, 0, -1, INT_MIN, INT_MAX}) {
        callStaticVoid(kProbe, "takeInt", value);
        EXPECT_EQ(staticInt(kProbe, "lastInt"), value);
    }
    EXPECT_EQ(staticInt(kProbe, "intCalls"), 5);
}

TEST_F(StaticCallsReachJava, StringResultComesBackFromJava)
{
    EXPECT_EQ(callStaticString(kProbe, "bracket", "ok"), "[ok]");
}

class TextsCrossJni : public JniTest, public ::testing::WithParamInterface<jnitest::TextCase> {};

TEST_P(TextsCrossJni, ArgumentsArriveAsTheSameCharacters)
{
    // The fixed second text shows whether the arguments keep their order and whether an odd first
    // text disturbs its neighbour.
    callStaticVoid(kProbe, "takePair", GetParam().utf8, "second");
    EXPECT_EQ(staticString(kProbe, "lastA"), GetParam().utf16);
    EXPECT_EQ(staticString(kProbe, "lastB"), u"second");
}

TEST_P(TextsCrossJni, ReturnedStringsArriveAsTheSameText)
{
    // The field is filled by plain JNI from the UTF-16 form, so only the engine's conversion of
    // the returned string is on trial.
    jnitest::setStaticString(kProbe, "answer", GetParam().utf16);
    EXPECT_EQ(callStaticString(kProbe, "answer"), GetParam().utf8);
}

TEST_P(TextsCrossJni, RoundTripThroughJavaKeepsTheText)
{
    // Java adds the brackets, so even the empty text has a visible result, "[]".
    EXPECT_EQ(callStaticString(kProbe, "bracket", GetParam().utf8), "[" + GetParam().utf8 + "]");
}

INSTANTIATE_TEST_SUITE_P(Texts, TextsCrossJni, ::testing::ValuesIn(jnitest::kTexts),
                         [](const auto& testInfo) { return jnitest::textCaseName(testInfo.param); });

// What a lookup that fails looks like, in each shape.
struct MissingCase {
    // Also becomes the end of the test's name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    const char* className;
    const char* methodName;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

const MissingCase kMissing[] = {
    {"missing_class", "com/kaelun/test/NoSuchProbe", "ping"},
    {"missing_method", kProbe, "noSuchMethod"},
    // The name exists, but not with the shape asked for.
    {"other_signature", kProbe, "fail"},
    {"empty_names", "", ""},
};

class FailedLookups : public JniTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(FailedLookups, CallNothingAndLeaveNoPendingException)
{
    const auto& c = GetParam();
    // In the other_signature row this first shape does find a method, since the probe has a fail
    // of type ()V that throws. That row therefore covers a thrown exception here, and the calls
    // below ask for other signatures of the same name.
    callStaticVoid(c.className, c.methodName);
    callStaticVoid(c.className, c.methodName, 100);
    callStaticVoid(c.className, c.methodName, "a", "b");
    // Results are stored and checked later, so the five calls run back to back and an exception
    // left by one would meet the next.
    const std::string none = callStaticString(c.className, c.methodName);
    const std::string noneFor = callStaticString(c.className, c.methodName, "a");

    EXPECT_EQ(none, "");
    EXPECT_EQ(noneFor, "");
    EXPECT_FALSE(jnitest::mainEnv()->ExceptionCheck());
    EXPECT_EQ(staticInt(kProbe, "pings"), 0);
    EXPECT_EQ(staticInt(kProbe, "intCalls"), 0);
    EXPECT_EQ(staticInt(kProbe, "pairCalls"), 0);
    // The next good call still goes through.
    callStaticVoid(kProbe, "ping");
    EXPECT_EQ(staticInt(kProbe, "pings"), 1);
}

INSTANTIATE_TEST_SUITE_P(Lookups, FailedLookups, ::testing::ValuesIn(kMissing),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class JavaFailures : public JniTest {};

TEST_F(JavaFailures, NullJavaStringReadsAsEmpty)
{
    EXPECT_EQ(callStaticString(kProbe, "answer"), "");
    EXPECT_EQ(callStaticString(kProbe, "nothingFor", "x"), "");
}

TEST_F(JavaFailures, ThrownExceptionsAreClearedAndCallsGoOn)
{
    // The pending state is checked after each call, so a failure points at the shape that left the
    // exception behind. The last call shows that normal results still come back.
    callStaticVoid(kProbe, "fail");
    EXPECT_FALSE(jnitest::mainEnv()->ExceptionCheck());
    EXPECT_EQ(callStaticString(kProbe, "failString"), "");
    EXPECT_FALSE(jnitest::mainEnv()->ExceptionCheck());
    EXPECT_EQ(callStaticString(kProbe, "failFor", "x"), "");
    EXPECT_FALSE(jnitest::mainEnv()->ExceptionCheck());
    EXPECT_EQ(callStaticString(kProbe, "bracket", "after"), "[after]");
}

TEST_F(JavaFailures, ExceptionLeftPendingBeforeACallDoesNotBreakIt)
{
    JNIEnv* env = jnitest::mainEnv();
    jclass error = env->FindClass("java/lang/IllegalStateException");
    env->ThrowNew(error, "left over");
    // DeleteLocalRef is one of the few JNI functions allowed while an exception is pending, so
    // this preparation draws no warning from the checked VM.
    env->DeleteLocalRef(error);

    // Returning the right text is not enough: the old exception must be gone as well, or TearDown
    // would report it as pending.
    EXPECT_EQ(callStaticString(kProbe, "bracket", "x"), "[x]");
}

class CallsWithoutJava : public JniTest {};

TEST_F(CallsWithoutJava, DoNothingWhenNoVmWasHandedOver)
{
    JavaVM* vm = getJavaVM();
    setJavaVM(nullptr);
    EXPECT_FALSE(hasJavaVM());
    callStaticVoid(kProbe, "ping");
    const std::string answer = callStaticString(kProbe, "bracket", "x");
    // The VM is handed back before the checks, so later tests have it again. staticInt would work
    // either way, because it goes through the test VM's own pointer.
    setJavaVM(vm);

    EXPECT_EQ(answer, "");
    EXPECT_EQ(staticInt(kProbe, "pings"), 0);
}

class CallingThreads : public JniTest {};

TEST_F(CallingThreads, AThreadNewToTheVmIsAttachedAndLaterDetached)
{
    // Taken before the worker starts; a worker that stayed attached would make the second count
    // one higher.
    const int before = jnitest::callStaticInt(kProbe, "liveThreads");

    std::string answer;
    std::thread worker([&answer] {
        callStaticVoid(kProbe, "takeInt", 7);
        answer = callStaticString(kProbe, "bracket", "from a worker");
    });
    // After join, answer can be read without a lock, and the worker's thread-local destructors
    // have run, so a detach tied to thread exit is done before the count.
    worker.join();

    EXPECT_EQ(staticInt(kProbe, "lastInt"), 7);
    EXPECT_EQ(answer, "[from a worker]");
    EXPECT_EQ(jnitest::callStaticInt(kProbe, "liveThreads"), before) << "the worker is still attached";
}

class LocalReferences : public JniTest {};

// The game's thread never returns to Java, so nothing would ever free a
// reference a call forgot: every string it handed over or got back would
// stay reachable for the life of the process.
TEST_F(LocalReferences, RepeatedCallsLeaveNoneBehind)
{
    // Each round makes four calls that succeed and one whose lookup fails, because an early return
    // can forget a reference too.
    for (int i = 0; i < 100; ++i) {
        callStaticVoid(kProbe, "ping");
        callStaticVoid(kProbe, "takeInt", i);
        callStaticVoid(kProbe, "takePair", "a", "b");
        callStaticString(kProbe, "bracket", "y");
        callStaticString(kProbe, "noSuchMethod", "y");
    }
    EXPECT_EQ(staticInt(kProbe, "pings"), 100);
    EXPECT_EQ(jnitest::callStaticInt(kProbe, "survivorsAfterCollection"), 0)
        << "strings that crossed the bridge are still held by local references";
}

// Shows the detector above is not deaf: references this test forgets on
// purpose keep their strings alive until it lets go of them.
TEST_F(LocalReferences, AForgottenReferenceKeepsItsStringAlive)
{
    JNIEnv* env = jnitest::mainEnv();
    jclass cls = env->FindClass(kProbe);
    ASSERT_NE(cls, nullptr);
    jmethodID bracket = env->GetStaticMethodID(cls, "bracket", "(Ljava/lang/String;)Ljava/lang/String;");
    ASSERT_NE(bracket, nullptr);
    std::vector<jobject> leaked;
    for (int i = 0; i < 5; ++i) {
        jstring argument = env->NewStringUTF("kept");
        // The returned reference is kept on purpose. Nothing returns to Java here, so it lasts
        // until DeleteLocalRef is called on it.
        leaked.push_back(env->CallStaticObjectMethod(cls, bracket, argument));
        ASSERT_FALSE(env->ExceptionCheck());
        // Arguments are released at once, so only the five results stay held, which gives the 5
        // survivors expected below.
        env->DeleteLocalRef(argument);
    }
    EXPECT_EQ(jnitest::callStaticInt(kProbe, "survivorsAfterCollection"), 5);
    for (jobject ref : leaked) {
        env->DeleteLocalRef(ref);
    }
    env->DeleteLocalRef(cls);
    EXPECT_EQ(jnitest::callStaticInt(kProbe, "survivorsAfterCollection"), 0);
}

// The VM's own complaints reach the tests too (the fixture fails a test on
// any warning): a call made with an exception still pending is one.
TEST_F(LocalReferences, TheCheckedVmsWarningsReachTheTests)
{
    JNIEnv* env = jnitest::mainEnv();
    jclass cls = env->FindClass(kProbe);
    ASSERT_NE(cls, nullptr);
    jmethodID fail = env->GetStaticMethodID(cls, "fail", "()V");
    ASSERT_NE(fail, nullptr);
    env->CallStaticVoidMethod(cls, fail);
    jclass again = env->FindClass(kProbe); // the misuse: no exception check first
    env->ExceptionClear();
    const std::string output = outputDuringTest();
    if (again != nullptr) {
        env->DeleteLocalRef(again);
    }
    env->DeleteLocalRef(cls);
    // Moves the mark past the provoked warning, which would otherwise fail this test in TearDown.
    // The text had to be copied first, since outputDuringTest no longer returns it after this.
    forgetOutputSoFar();
    EXPECT_NE(output.find("WARNING"), std::string::npos) << output;
}

} // namespace
