/*
 * Drives the game's vibration, version, event and more-games calls through real JNI into a Java
 * helper class, then reads that class's static fields to see what arrived. The fixture lends
 * HostCalls a JniHost for the length of each test, after the base fixture has reset the Java
 * classes. The last tests call HostCalls directly with other class names, to cover failed lookups
 * and the order in which method and class are passed.
 */
#include "JavaTestVm.h"
#include "TextCases.h"

#include "app/AnalyticsBridge.h"
#include "app/HostCalls.h"
#include "app/PlatBridge.h"

namespace {

using jnitest::staticInt;
using jnitest::staticString;

constexpr const char* kHelper = "com/kaelun/game/KaelunHelper";

// The Android path of the game's bridges, run against a Java stand-in of the
// host application's helper class.
class BridgesOverJni : public jnitest::JniTest {
protected:
    // A fatal failure in the base SetUp returns only from that function, so the host is installed
    // even then; TearDown, which GoogleTest still runs, takes it away again.
    void SetUp() override
    {
        JniTest::SetUp();
        HostCalls::setHost(&host_);
    }
    void TearDown() override
    {
        // The pointer is withdrawn while host_ still exists, since host_ dies with the fixture
        // object.
        HostCalls::setHost(nullptr);
        JniTest::TearDown();
    }

private:
    JniHost host_;
};

TEST_F(BridgesOverJni, HelperClassPathIsTheHostsOwn) { EXPECT_STREQ(HostCalls::kHelperClass, kHelper); }

TEST_F(BridgesOverJni, CriticalHitVibrationReachesTheHost)
{
    PlatBridge::vibrate(100);
    EXPECT_EQ(staticInt(kHelper, "vibrateCalls"), 1);
    EXPECT_EQ(staticInt(kHelper, "lastVibrate"), 100);
}

TEST_F(BridgesOverJni, VersionNameIsTheHostsAnswer)
{
    // Beta is one UTF-16 unit, 03B2, and two UTF-8 bytes, CE B2, so a conversion that copied units
    // to bytes would fail here.
    jnitest::setStaticString(kHelper, "versionName", u"2.4.1-\u03B2");
    EXPECT_EQ(PlatBridge::getVersionName(), "2.4.1-\xCE\xB2");
}

TEST_F(BridgesOverJni, VersionNameIsEmptyWhenTheHostAnswersNull)
{
    // Nothing sets versionName here, so the test depends on the reset in SetUp to drop what an
    // earlier test stored.
    EXPECT_EQ(PlatBridge::getVersionName(), "");
}

TEST_F(BridgesOverJni, MoreGamesButtonCallsNothing)
{
    PlatBridge::openMoreGameWeb();
    EXPECT_EQ(staticInt(kHelper, "vibrateCalls"), 0);
    EXPECT_EQ(staticInt(kHelper, "eventCount"), 0);
}

class EventsOverJni : public BridgesOverJni, public ::testing::WithParamInterface<jnitest::TextCase> {};

TEST_P(EventsOverJni, EventTextsReachTheHostUnchanged)
{
    // The prefix keeps id and label different, so swapped arguments would show.
    AnalyticsBridge::addCustomEvent(GetParam().utf8, "label " + GetParam().utf8);
    EXPECT_EQ(staticInt(kHelper, "eventCount"), 1);
    // staticString returns an optional, so in the empty case a null Java field would still fail:
    // nullopt does not equal an empty string.
    EXPECT_EQ(staticString(kHelper, "lastEventId"), GetParam().utf16);
    EXPECT_EQ(staticString(kHelper, "lastLabel"), u"label " + GetParam().utf16);
}

INSTANTIATE_TEST_SUITE_P(Texts, EventsOverJni, ::testing::ValuesIn(jnitest::kTexts),
                         [](const auto& testInfo) { return jnitest::textCaseName(testInfo.param); });

// A host application without the helper's methods, as an older host would be.
TEST_F(BridgesOverJni, HostLackingTheMethodsMakesEveryCallANoOp)
{
    const char* lacking = "com/kaelun/test/JniProbe";
    HostCalls::jniCommonVoidCall("Vibrate", lacking, 100);
    HostCalls::jniCommonVoidCall("addCustomEvent", lacking, "play_level_1_1", "play_level_1_1");
    EXPECT_EQ(HostCalls::jniCommonStringCall("getVersionName", lacking), "");
    EXPECT_EQ(HostCalls::jniCommonStringCall("getVersionName", "com/kaelun/game/NoSuchHelper"), "");
    EXPECT_FALSE(jnitest::mainEnv()->ExceptionCheck());
    // And the real helper still answers afterwards.
    PlatBridge::vibrate(100);
    EXPECT_EQ(staticInt(kHelper, "lastVibrate"), 100);
}

TEST_F(BridgesOverJni, EveryShapeRoutesNameAndClassInTheirOrder)
{
    const char* probe = "com/kaelun/test/JniProbe";
    // The method name comes before the class name here, the reverse of
    // engine::jni::callStaticVoid.
    HostCalls::jniCommonVoidCall("ping", probe);
    HostCalls::jniCommonVoidCall("takeInt", probe, 42);
    HostCalls::jniCommonVoidCall("takePair", probe, "a", "b");
    jnitest::setStaticString(probe, "answer", u"yes");
    EXPECT_EQ(HostCalls::jniCommonStringCall("answer", probe), "yes");
    EXPECT_EQ(HostCalls::jniCommonStringCall("bracket", probe, "z"), "[z]");
    EXPECT_EQ(staticInt(probe, "pings"), 1);
    EXPECT_EQ(staticInt(probe, "lastInt"), 42);
    EXPECT_EQ(staticString(probe, "lastA"), u"a");
    EXPECT_EQ(staticString(probe, "lastB"), u"b");
}

} // namespace
