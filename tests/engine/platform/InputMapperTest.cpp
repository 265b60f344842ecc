// Window input as the game receives it: touches in design points with stable ids,
// the Back and Menu keys, and focus changes as background and foreground.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/InputDevice.h"
#include "engine/platform/InputListener.h"
#include "engine/platform/InputMapper.h"

using namespace engine;

namespace {

// Claims every touch and writes down what it sees.
struct Recorder : TouchDelegate, KeypadDelegate {
    std::vector<std::string> log;
    void note(const char* what, Touch* t) {
        log.push_back(std::string(what) + " " + std::to_string(t->getID()) + " " +
                      std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                      std::to_string(static_cast<int>(t->getLocation().y)));
    }
    bool onTouchBegan(Touch* t) override { note("down", t); return true; }
    void onTouchMoved(Touch* t) override { note("move", t); }
    void onTouchEnded(Touch* t) override { note("up", t); }
    void onTouchCancelled(Touch* t) override { log.push_back("cancel " + std::to_string(t->getID())); }
    void keyBackClicked() override { log.push_back("back"); }
    void keyMenuClicked() override { log.push_back("menu"); }
};

struct App : Application {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        touches.addTargetedDelegate(&rec, 0, true);
        keys.addDelegate(&rec);
        input.setWindowSize(1600, 960);  // a window twice the design size
    }
    void TearDown() override {
        touches.removeAllDelegates();
        keys.removeAllDelegates();
        // No director runs here to drain the per-frame pool: the touches made are let go as a frame would.
        AutoreleasePool::current().drain();
    }
    TouchDispatcher touches;
    KeypadDispatcher keys;
    InputMapper input{touches, keys, Size(800, 480)};
    Recorder rec;
};

TEST_F(InputMapperTest, WindowPointsBecomeDesignPointsWithYUp) {
    struct Case { float wx, wy; Vec2 design; };
    const Case cases[] = {{0, 0, {0, 480}}, {1600, 960, {800, 0}}, {800, 480, {400, 240}}, {400, 720, {200, 120}}};
    for (const Case& c : cases) EXPECT_EQ(input.toDesign(c.wx, c.wy), c.design) << c.wx << "," << c.wy;
    input.setWindowSize(800, 240);  // squashed: exact fit stretches each axis alone
    EXPECT_EQ(input.toDesign(400, 120), Vec2(400, 240));
}

TEST_F(InputMapperTest, MouseIsTouchZero) {
    input.mouseMove(10, 10);  // hovering is no touch
    input.mouseDown(800, 480);
    input.mouseMove(1000, 480);
    input.mouseUp(1000, 480);
    input.mouseMove(10, 10);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"down 0 400,240", "move 0 500,240", "up 0 500,240"}));
}

TEST_F(InputMapperTest, FingersKeepTheirIdsAndFreedIdsAreReused) {
    input.fingerDown(1001, 0.5f, 0.5f);
    input.fingerDown(2002, 0.25f, 0.75f);
    input.fingerMove(1001, 0.75f, 0.5f);
    input.fingerUp(1001, 0.75f, 0.5f);
    input.fingerDown(3003, 0.f, 1.f);  // takes the id the first finger gave back
    input.fingerUp(2002, 0.25f, 0.75f);
    input.fingerUp(3003, 0.f, 1.f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"down 1 400,240", "down 2 200,120", "move 1 600,240",
                                                 "up 1 600,240", "down 1 0,0", "up 2 200,120", "up 1 0,0"}));
}

TEST_F(InputMapperTest, UnknownFingersAreIgnored) {
    input.fingerMove(77, 0.5f, 0.5f);
    input.fingerUp(77, 0.5f, 0.5f);
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(InputMapperTest, KeysMapToBackAndMenu) {
    for (PlatformKey k : {PlatformKey::Escape, PlatformKey::Backspace, PlatformKey::AndroidBack, PlatformKey::F1,
                          PlatformKey::Menu, PlatformKey::Other}) {
        input.keyDown(k);
    }
    EXPECT_EQ(rec.log, (std::vector<std::string>{"back", "back", "back", "menu", "menu"}));
}

TEST_F(InputMapperTest, LosingFocusCancelsTouchesAndGoesToTheBackgroundOnce) {
    App app;
    input.mouseDown(100, 100);
    input.fingerDown(5, 0.5f, 0.5f);
    input.focusLost(&app);
    input.focusLost(&app);  // minimised after losing focus: still one trip
    input.mouseUp(100, 100);  // the release that arrives late belongs to no touch
    input.focusGained(&app);
    input.focusGained(&app);
    ASSERT_EQ(rec.log.size(), 4u);
    EXPECT_EQ(rec.log[2].rfind("cancel", 0), 0u);
    EXPECT_EQ(rec.log[3].rfind("cancel", 0), 0u);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
    input.fingerDown(9, 0.5f, 0.5f);
    EXPECT_EQ(rec.log.back(), "down 1 400,240") << "ids start over after the cancel";
}

}  // namespace

// Hands every call it hears straight to a second pair of dispatchers, as a replay would.
struct Echo : InputListener {
    TouchDispatcher& touches;
    KeypadDispatcher& keys;
    Echo(TouchDispatcher& t, KeypadDispatcher& k) : touches(t), keys(k) {}
    void touchDown(int id, Vec2 p) override { touches.touchDown(id, p); }
    void touchMove(int id, Vec2 p) override { touches.touchMove(id, p); }
    void touchUp(int id, Vec2 p) override { touches.touchUp(id, p); }
    void touchesCancelled() override { touches.cancelAll(); }
    void backKey() override { keys.dispatchBack(); }
    void menuKey() override { keys.dispatchMenu(); }
    void gamepadChanged(const GamepadState&) override {}
};

TEST_F(InputMapperTest, AListenerHearsEnoughToReplayWhatTheEngineSaw) {
    TouchDispatcher replayTouches;
    KeypadDispatcher replayKeys;
    Recorder replayed;
    replayTouches.addTargetedDelegate(&replayed, 0, true);
    replayKeys.addDelegate(&replayed);
    Echo echo(replayTouches, replayKeys);
    input.setListener(&echo);
    App app;

    input.mouseDown(200, 760);
    input.mouseMove(260, 700);
    input.mouseDown(270, 700);  // a second press of a held button is not a new touch
    input.mouseUp(300, 700);
    input.fingerDown(77, 0.5f, 0.5f);
    input.fingerDown(78, 0.25f, 0.75f);
    input.fingerMove(78, 0.3f, 0.7f);
    input.fingerUp(99, 0.1f, 0.1f);  // never went down
    input.keyDown(PlatformKey::Escape);
    input.keyDown(PlatformKey::Other);
    input.keyDown(PlatformKey::F1);
    input.focusLost(&app);  // both fingers are still down
    input.focusGained(&app);
    input.mouseDown(10, 10);
    input.mouseUp(10, 10);

    EXPECT_GE(rec.log.size(), 10u);
    EXPECT_EQ(replayed.log, rec.log);
    replayTouches.removeAllDelegates();
    replayKeys.removeAllDelegates();
}

namespace {

// A click or a finger is touch again (the keyboard focus ring goes); Back is the keyboard.
TEST_F(InputMapperTest, TouchesAndTheBackKeyTellTheLastDeviceUsed) {
    engine::LastInput::reset();
    engine::LastInput::set(engine::InputDevice::Controller);
    const uint32_t touches = engine::LastInput::touches();
    input.mouseDown(10, 10);
    input.mouseUp(10, 10);
    EXPECT_EQ(engine::LastInput::device(), engine::InputDevice::Touch);
    EXPECT_EQ(engine::LastInput::touches(), touches + 1);
    input.keyDown(PlatformKey::Escape);
    EXPECT_EQ(engine::LastInput::device(), engine::InputDevice::Keyboard);
    input.fingerDown(7, 0.5f, 0.5f);
    EXPECT_EQ(engine::LastInput::device(), engine::InputDevice::Touch);
    input.fingerUp(7, 0.5f, 0.5f);
    engine::LastInput::reset();
}

}  // namespace
