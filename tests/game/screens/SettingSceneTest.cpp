// The settings screen shows and flips the stored switches.
#include "screens/SettingScene.h"

#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/screens/FrontEndFixture.h"
#include "ui/KVButton.h"

namespace {

// Tap points of the two switches; they have to follow the screen's layout.
constexpr engine::Vec2 kMusicSwitch{400.f, 280.f};
constexpr engine::Vec2 kSoundSwitch{400.f, 190.f};

std::string text(const char* key) { return ResMgr::getInstance()->getString(key); }

// True only if both halves of the switch agree: the frame on its normal image and its text in the
// current language. A normal image that is no Sprite gives false, but the button itself must not
// be null.
bool shows(KVButton* button, const char* frame, const char* textKey) {
    auto* picture = dynamic_cast<engine::Sprite*>(button->getNormalImage());
    return picture && picture->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(frame)) &&
           button->getTextLabel()->getString() == text(textKey);
}

class SettingSceneTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // Pushed over the main menu, whose sheets it uses.
        for (const char* sheet : {"ui/commonbtn.plist", "ui/mmui.plist"})
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    }
    // Pushes rather than replaces, so the scene below stays on the stack for Back to return to.
    // The single step lets the new screen enter before it is looked up.
    SettingScene* openSettings() {
        director()->pushScene(SettingScene::scene());
        runner.step(1);
        return running<SettingScene>();
    }
};

TEST_F(SettingSceneTest, SwitchesShowTheStoredState) {
    // All four combinations, so a switch that showed the other one's state would fail in the two
    // mixed rows.
    struct Case {
        bool music, sound;
        const char *musicFrame, *musicKey, *soundFrame, *soundKey;
    } cases[] = {
        {true, true, "tab_active.png", "button_music_on", "tab_active.png", "button_sound_on"},
        {false, true, "tab.png", "button_music_off", "tab_active.png", "button_sound_on"},
        {true, false, "tab_active.png", "button_music_on", "tab.png", "button_sound_off"},
        {false, false, "tab.png", "button_music_off", "tab.png", "button_sound_off"},
    };
    for (const Case& c : cases) {
        engine::SettingsStore::shared().setBoolForKey("music", c.music);
        engine::SettingsStore::shared().setBoolForKey("sound", c.sound);
        // The values were written straight to the store, so Config has to read them again before
        // the screen is built from them.
        Config::loadGameConfig();
        SettingScene* settings = openSettings();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(shows(settings->getMusicButton(), c.musicFrame, c.musicKey)) << c.music << c.sound;
        EXPECT_TRUE(shows(settings->getSoundButton(), c.soundFrame, c.soundKey)) << c.music << c.sound;
        // Leaves the screen before the next row; otherwise the settings screens would pile up on
        // the stack.
        runner.pressBack();
        runner.step(1);
    }
}

TEST_F(SettingSceneTest, MusicOnStartsTheMenuTrackAndOffStopsIt) {
    // Starts from off, so the first tap is the one that must start the track.
    Config::switchMusicOff();
    engine::Scene* below = director()->getRunningScene();
    SettingScene* settings = openSettings();

    runner.tap(kMusicSwitch);
    EXPECT_TRUE(Config::isMusicOn());
    // The recording backend tells what was really asked of the audio engine, which the Config flag
    // alone would not show.
    EXPECT_EQ(audio->currentMusic(), "sounds/background.mp3");
    EXPECT_TRUE(shows(settings->getMusicButton(), "tab_active.png", "button_music_on"));

    runner.tap(kMusicSwitch);
    EXPECT_FALSE(Config::isMusicOn());
    EXPECT_EQ(audio->currentMusic(), "");
    // The default is the opposite of the expected value, so a missing entry reads as true and
    // fails. Only a stored false passes.
    EXPECT_FALSE(engine::SettingsStore::shared().getBoolForKey("music", true));

    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(director()->getRunningScene(), below);
}

TEST_F(SettingSceneTest, SoundSwitchFlipsTheStoredSetting) {
    // The profile is fresh and the sound starts on, so the first tap turns it off and the second
    // brings it back.
    SettingScene* settings = openSettings();
    runner.tap(kSoundSwitch);
    EXPECT_FALSE(Config::isSoundOn());
    EXPECT_FALSE(engine::SettingsStore::shared().getBoolForKey("sound", true));
    EXPECT_TRUE(shows(settings->getSoundButton(), "tab.png", "button_sound_off"));
    runner.tap(kSoundSwitch);
    EXPECT_TRUE(Config::isSoundOn());
}

}  // namespace
