// The settings' options and controls pages, played with taps and presses as a player
// does: each opens from the settings screen and Back returns; a tapped action waits for
// the next key or button and binds it; the options change and keep their values.

#include <gtest/gtest.h>

#include "app/Bindings.h"
#include "app/PlayerOptions.h"
#include "engine/platform/PadLayout.h"
#include "engine/platform/WindowMode.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/screens/FrontEndFixture.h"
#include "screens/ControlsScene.h"
#include "screens/OptionsScene.h"
#include "screens/SettingScene.h"
#include "ui/KVButton.h"

namespace {

using engine::GamepadButton;
using engine::Key;

// Where the finger goes.
constexpr engine::Vec2 kOptionsPage{310.f, 110.f};
// All these points are places on the settings screen or on one of its pages; a tap means something
// only while the right page is on top.
constexpr engine::Vec2 kControlsPage{490.f, 110.f};
constexpr engine::Vec2 kAttackBinding{275.f, 105.f};    // fifth in the left column
constexpr engine::Vec2 kFireballBinding{675.f, 345.f};  // first in the right column
constexpr engine::Vec2 kDeviceButton{310.f, 38.f};
constexpr engine::Vec2 kResetButton{490.f, 38.f};
// The down and up buttons sit at the two ends of the music row, at the same height.
constexpr engine::Vec2 kMusicDown{85.f, 320.f};
constexpr engine::Vec2 kMusicUp{355.f, 320.f};
constexpr engine::Vec2 kEffectsDown{85.f, 225.f};
constexpr engine::Vec2 kFullscreen{220.f, 130.f};
constexpr engine::Vec2 kRumble{580.f, 320.f};
constexpr engine::Vec2 kReduceFlashing{580.f, 225.f};
constexpr engine::Vec2 kScreenShake{580.f, 130.f};

std::string text(const char* key) { return ResMgr::getInstance()->getString(key); }
// Takes null, so a page that lacks a button gives a failed comparison and not a crash.
std::string shown(KVButton* b) { return b ? b->getTextLabel()->getString() : "(none)"; }

class SettingsPagesTest : public FrontEndTest {
protected:
    // The gamepad state is shared by the whole process, so it is cleared before the test; the
    // press counts checked below rely on starting at zero. Each test then begins on the settings
    // screen.
    void SetUp() override {
        FrontEndTest::SetUp();
        for (const char* sheet : {"ui/commonbtn.plist", "ui/mmui.plist"})
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        engine::Gamepad::mutableState() = engine::GamepadState();
        director()->pushScene(SettingScene::scene());
        runner.step(1);
    }
    // Bindings, the capture, the window hook and the gamepad state all outlive a test, so each is
    // put back here. The hook matters most: the options test installs one that refers to a local
    // vector, which is gone by the time this runs.
    void TearDown() override {
        Bindings::resetToDefaults();
        engine::PadLayout::setCapture(nullptr);
        engine::WindowMode::install(nullptr);
        engine::Gamepad::mutableState() = engine::GamepadState();
        FrontEndTest::TearDown();
    }
    // Works only from the settings screen, where the tap point lies on the controls entry. Gives
    // null if the page did not open.
    ControlsScene* openControls() {
        runner.tap(kControlsPage);
        runner.step(1);
        return running<ControlsScene>();
    }
    // A key as the platform hands it over: down, then up.
    void press(Key key) {
        // Both edges go in before the one publish, so no key is left held down for the next press.
        inputs.key(key, true);
        inputs.key(key, false);
        inputs.publish();
        runner.step(1);
    }

    engine::PadInputs inputs;
};

TEST_F(SettingsPagesTest, EachPageOpensFromTheSettingsAndBackReturnsThere) {
    runner.tap(kOptionsPage);
    runner.step(1);
    EXPECT_NE(running<OptionsScene>(), nullptr);
    runner.pressBack();
    runner.step(1);
    EXPECT_NE(running<SettingScene>(), nullptr);
    // The second page is opened from the screen that Back returned to, which shows that it still
    // takes taps.
    EXPECT_NE(openControls(), nullptr);
    runner.pressBack();
    runner.step(1);
    EXPECT_NE(running<SettingScene>(), nullptr);
}

TEST_F(SettingsPagesTest, ATappedActionTakesTheNextKeyAndATakenKeySwaps) {
    ControlsScene* page = openControls();
    ASSERT_NE(page, nullptr);
    // These pointers are kept through all the rebinding below, so the page must change the texts
    // of its buttons in place.
    KVButton* attack = page->getActionButton(BattleAction::Attack);
    KVButton* fireball = page->getActionButton(BattleAction::Fireball);
    EXPECT_EQ(shown(attack), "J");
    EXPECT_EQ(shown(fireball), "K");

    runner.tap(kAttackBinding);
    EXPECT_EQ(shown(attack), text("controls_presskey"));
    press(Key::Up);  // the arrows stay the arrows: still waiting
    // A refused key must leave the wait running, still for the same action.
    EXPECT_EQ(page->getWaitingAction(), BattleAction::Attack);
    press(Key::H);
    EXPECT_EQ(shown(attack), "H");
    EXPECT_FALSE(page->getWaitingAction().has_value());
    EXPECT_EQ(engine::Gamepad::state().pressCount(GamepadButton::A), 0u) << "the bound key went no further";

    // Attack now holds H and Fireball still holds K. Giving H to Fireball hands K to Attack, so
    // neither action is left without a key and no key serves both.
    runner.tap(kFireballBinding);
    press(Key::H);
    EXPECT_EQ(shown(fireball), "H");
    EXPECT_EQ(shown(attack), "K") << "the attack gets the fireball's old key";
    // Checks the binding itself too, since the label could be right while the table is not.
    EXPECT_EQ(bindingFor(BattleAction::Attack, InputDevice::Keyboard), static_cast<int>(Key::K));
}

TEST_F(SettingsPagesTest, EscapeCancelsTheWaitAndOnlyThenLeaves) {
    ControlsScene* page = openControls();
    ASSERT_NE(page, nullptr);
    runner.tap(kAttackBinding);
    // This Back arrives while the page waits for a key, so it is used up by ending the wait. The
    // one further down finds no wait and leaves the page.
    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(running<ControlsScene>(), page) << "Escape only stops the wait";
    EXPECT_EQ(shown(page->getActionButton(BattleAction::Attack)), "J");
    // With the wait over, H must neither be bound to Attack, which stays on J, nor count as a
    // press of the A button.
    press(Key::H);
    EXPECT_EQ(bindingFor(BattleAction::Attack, InputDevice::Keyboard), static_cast<int>(Key::J));
    EXPECT_EQ(engine::Gamepad::state().pressCount(GamepadButton::A), 0u) << "H plays nothing";
    runner.pressBack();
    runner.step(1);
    EXPECT_NE(running<SettingScene>(), nullptr);
}

TEST_F(SettingsPagesTest, TheControllerPageBindsButtonsAndResetRestoresEverything) {
    ControlsScene* page = openControls();
    ASSERT_NE(page, nullptr);
    // Bound directly, on the other device and for an action that the test never taps. The reset
    // pressed later on the controller page must undo this one as well.
    Bindings::bind(BattleAction::Pause, InputDevice::Keyboard, static_cast<int>(Key::P));
    runner.tap(kDeviceButton);
    EXPECT_EQ(page->getDevice(), InputDevice::Controller);
    EXPECT_EQ(shown(page->getActionButton(BattleAction::Attack)), "A");
    EXPECT_EQ(shown(page->getActionButton(BattleAction::WalkUp)), "D-pad up");

    runner.tap(kAttackBinding);
    EXPECT_EQ(shown(page->getActionButton(BattleAction::Attack)), text("controls_pressbutton"));
    press(Key::H);  // a key does not answer the controller's wait
    EXPECT_EQ(page->getWaitingAction(), BattleAction::Attack);
    // A controller button is what this wait accepts, so the label changes from the prompt to the
    // button's name.
    inputs.buttonPressed(GamepadButton::LeftShoulder);
    runner.step(1);
    EXPECT_EQ(shown(page->getActionButton(BattleAction::Attack)), "LB");
    EXPECT_EQ(bindingFor(BattleAction::Attack, InputDevice::Controller), static_cast<int>(GamepadButton::LeftShoulder));

    runner.tap(kResetButton);
    EXPECT_EQ(shown(page->getActionButton(BattleAction::Attack)), "A");
    // Return is the default for Pause, so P is gone although the page was showing the controller.
    EXPECT_EQ(bindingFor(BattleAction::Pause, InputDevice::Keyboard), static_cast<int>(Key::Return));
}

TEST_F(SettingsPagesTest, OptionsChangeWhenTappedAndAreKept) {
    std::vector<bool> windowAsked;
    // Stands in for the real window and records every request for full screen, so the test can
    // count them.
    engine::WindowMode::install([&](bool on) {
        windowAsked.push_back(on);
        return true;
    });
    runner.tap(kOptionsPage);
    runner.step(1);
    OptionsScene* page = running<OptionsScene>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMusicLevel()->getString(), text("option_musicvolume") + "100%");

    // Each tap moves the level by ten: music goes 100, 90, 80, 90, and the effects go 100, 90. The
    // two rows must not move each other.
    runner.tap(kMusicDown);
    runner.tap(kMusicDown);
    runner.tap(kMusicUp);
    runner.tap(kEffectsDown);
    EXPECT_EQ(page->getMusicLevel()->getString(), text("option_musicvolume") + "90%");
    EXPECT_EQ(page->getEffectsLevel()->getString(), text("option_soundvolume") + "90%");
    // The first of these taps brings 90 to 100; the other two push against the upper limit.
    for (int i = 0; i < 3; ++i) runner.tap(kMusicUp);
    EXPECT_EQ(PlayerOptions::getMusicVolume(), 100) << "no level above full";

    // Each of the four switches is tapped once and leaves its default: full screen and reduced
    // flashing go on, rumble and screen shake go off.
    for (engine::Vec2 at : {kFullscreen, kRumble, kReduceFlashing, kScreenShake}) runner.tap(at);
    EXPECT_EQ(shown(page->getFullscreenButton()), text("option_fullscreen_on"));
    EXPECT_EQ(shown(page->getRumbleButton()), text("option_rumble_off"));
    EXPECT_EQ(shown(page->getReduceFlashingButton()), text("option_reduceflashing_on"));
    EXPECT_EQ(shown(page->getScreenShakeButton()), text("option_screenshake_off"));
    // Exactly one request, from the full-screen switch; the other three taps must not touch the
    // window.
    EXPECT_EQ(windowAsked, std::vector<bool>{true});
    // The change comes from outside the page, so the step gives the page a frame to bring its own
    // label up to date.
    engine::WindowMode::toggle();  // F11 while the page is open
    runner.step(1);
    EXPECT_EQ(shown(page->getFullscreenButton()), text("option_fullscreen_off"));
    // Back on, so that the value read again below differs from the default.
    runner.tap(kFullscreen);

    // The next launch reads them back.
    Config::loadGameConfig();
    EXPECT_EQ(PlayerOptions::getMusicVolume(), 100);
    EXPECT_EQ(PlayerOptions::getEffectsVolume(), 90);
    EXPECT_TRUE(PlayerOptions::isFullscreen());
    EXPECT_FALSE(PlayerOptions::isRumbleOn());
    EXPECT_TRUE(PlayerOptions::isReduceFlashing());
    EXPECT_FALSE(PlayerOptions::isScreenShakeOn());
    // A second store opened on the same directory shows what was written there, not what the
    // shared store holds in memory. The defaults -1 and true differ from the expected values, so a
    // missing key fails.
    engine::SettingsStore reread(data.path());
    EXPECT_EQ(reread.getIntegerForKey("soundvolume", -1), 90);
    EXPECT_FALSE(reread.getBoolForKey("rumble", true));
}

}  // namespace
