// The battle scene as the stage select builds it: its layers, music, opening story,
// profile marks and analytics, and the save when it leaves the screen.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "app/Config.h"
#include "app/RunReport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "hud/HudLayer.h"
#include "story/GuideLayer.h"

namespace {

// Opens battles through the fixture and checks what they leave behind: child layers and their
// z-orders, recorded sound requests, pauses, the profile and the run report. Setup puts a silent,
// recording backend into the shared audio engine before the game config is loaded, and teardown
// takes it out again. The helpers look at results from outside the scene, in the backend's request
// list or in the data directory, so a test sees what was requested or written and not just what
// the scene holds in memory.
class GameSceneTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The raw pointer has to be taken before the move below, which hands the backend over to
        // the audio engine.
        audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        Config::loadGameConfig();
    }
    void TearDown() override {
        engine::AudioEngine::getInstance().setBackend(nullptr);
        BattleTest::TearDown();
    }
    // The total runs over the whole test, so a battle that starts silent shows as an unchanged
    // count.
    int musicStarts() const {
        int n = 0;
        for (const auto& r : audio->requests()) {
            if (r.call == engine::AudioCall::PlayMusic && r.name == "sounds/battle.mp3" && r.loop) ++n;
        }
        return n;
    }
    std::string analytics() const { return testing_support::readFile(data / "analytics.jsonl"); }
    // A fresh store is opened on the data directory, so the number comes from what was saved and
    // not from the live profile; -1 is the fallback.
    int savedRiceNum() const { return engine::SettingsStore(data.path()).getIntegerForKey("riceNum", -1); }

    engine::SilentAudioBackend* audio = nullptr;
};

TEST_F(GameSceneTest, StacksTheBattlefieldUnderTheSkillLayer) {
    GameScene* battle = startLevel(1, 2);
    ASSERT_NE(battle->getGameLayer(), nullptr);
    ASSERT_NE(battle->getSkillLayer(), nullptr);
    EXPECT_EQ(battle->getGameLayer()->getParent(), battle);
    EXPECT_EQ(battle->getGameLayer()->getZOrder(), 1);
    EXPECT_EQ(battle->getSkillLayer()->getZOrder(), 4);
    EXPECT_EQ(battle->getGameLayer()->getGameScene(), battle);
    // The HUD is optional here: without one, its order and the field's link to it go unchecked.
    if (battle->getHudLayer()) {
        EXPECT_EQ(battle->getHudLayer()->getZOrder(), 3);
        EXPECT_EQ(battle->getGameLayer()->getHud(), battle->getHudLayer());
    }
}

TEST_F(GameSceneTest, BattleMusicFollowsTheMusicSwitch) {
    Config::switchMusicOn();
    startLevel(1, 2);
    EXPECT_EQ(musicStarts(), 1);
    Config::switchMusicOff();
    startLevel(1, 2);
    EXPECT_EQ(musicStarts(), 1) << "with music off the battle starts silent";
}

TEST_F(GameSceneTest, LevelOneOneOpensPausedOnItsStoryAndLevelOneTwoAtOnce) {
    startLevel(1, 1);
    EXPECT_TRUE(field()->isPausedBy(PauseOwner::Story));
    EXPECT_EQ(runningBattle()->getChildren().back()->getZOrder(), 5) << "the story sits above the HUD";
    readStoryIfShown();
    EXPECT_FALSE(field()->getPause());

    startLevel(1, 2);
    EXPECT_FALSE(field()->getPause());
}

TEST_F(GameSceneTest, MarksTheProfileAndReportsTheLevel) {
    // The run report is shared across tests, so it is emptied before its last entry is read.
    RunReport::shared().reset();
    startLevel(3, 2);
    EXPECT_EQ(profile()->getLastSceneID(), 3);
    EXPECT_EQ(profile()->getHasStartGame(), 1);
    EXPECT_NE(analytics().find("\"event\":\"play_level_3_2\",\"label\":\"play_level_3_2\""), std::string::npos)
        << analytics();
    ASSERT_FALSE(RunReport::shared().levels().empty());
    EXPECT_EQ(RunReport::shared().levels().back().scene, 3);
    EXPECT_EQ(RunReport::shared().levels().back().level, 2);
}

TEST_F(GameSceneTest, TutorialHasItsGuideOnTopAndNoStoryOfItsOwn) {
    GameScene* battle = startLevel(0, 1);
    ASSERT_NE(battle->getGuideLayer(), nullptr);
    EXPECT_EQ(battle->getGuideLayer()->getZOrder(), 7);
    EXPECT_EQ(battle->getChildren().back(), battle->getGuideLayer());
    EXPECT_FALSE(field()->isPausedBy(PauseOwner::Story));
    EXPECT_NE(analytics().find("play_level_0_1"), std::string::npos);
}

TEST_F(GameSceneTest, LeavingTheScreenSavesTheProfile) {
    startLevel(1, 2);
    // The 7 goes into the live profile alone, so finding it in the store later proves that a save
    // took place.
    profile()->setriceNum(7);
    runner.step(3);
    EXPECT_NE(savedRiceNum(), 7) << "nothing is saved while the battle runs";
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runner.step(1);
    EXPECT_EQ(savedRiceNum(), 7);
}

}  // namespace
