// The opening, watched and skipped the way a player would.
#include "screens/StartLogoScene.h"

#include "engine/armature/Armature.h"
#include "engine/core/GameClock.h"
#include "engine/render/Sprite.h"
#include "game/screens/FrontEndFixture.h"
#include "screens/MainMenuScene.h"

namespace {

constexpr engine::Vec2 kSkipButton{750.f, 50.f};

class StartLogoSceneTest : public FrontEndTest {
protected:
    StartLogoScene* openLogo() {
        show(StartLogoScene::scene());
        return running<StartLogoScene>();
    }
    // Needs both the movement and visibility, since an armature can have its movement set while
    // still hidden.
    bool eyePlaying(StartLogoScene* logo) const {
        engine::ArmatureAnimation* eye = logo->getSkillArmature()->getAnimation();
        return eye->getCurrentMovementID() == StartLogoScene::kEyeMovement && logo->getSkillArmature()->isVisible();
    }
};

TEST_F(StartLogoSceneTest, WithoutATouchTheMainMenuComesATenthOfASecondAfterTheEye) {
    StartLogoScene* logo = openLogo();
    ASSERT_NE(logo, nullptr);
    // At most 600 frames, so an opening that stalls fails the assertion below instead of looping
    // forever.
    for (int f = 0; f < 60 * 10 && !eyePlaying(logo); ++f) runner.step(1);
    ASSERT_TRUE(eyePlaying(logo));
    // Texts, then portraits: the eye opens a little after 6.1 s.
    EXPECT_GE(engine::GameClock::nowMs(), 6100.0);
    EXPECT_FALSE(logo->getHeroPortrait()->isVisible());

    engine::ArmatureAnimation* eye = logo->getSkillArmature()->getAnimation();
    for (int f = 0; f < 60 * 10 && !eye->isComplete(); ++f) runner.step(1);
    ASSERT_TRUE(eye->isComplete());
    // The two steps lie on either side of the tenth of a second: at 0.05 s the opening must still
    // run, and at 0.12 s in total the menu must be there.
    runner.stepSeconds(0.05f);
    EXPECT_EQ(running<StartLogoScene>(), logo);
    runner.stepSeconds(0.07f);
    EXPECT_NE(running<MainMenuScene>(), nullptr);
}

TEST_F(StartLogoSceneTest, SkipDuringTheTextsGoesStraightToTheMainMenu) {
    StartLogoScene* logo = openLogo();
    ASSERT_NE(logo, nullptr);
    runner.stepSeconds(1.f);
    // Both portraits still hidden confirm that 1 s falls within the texts, the stage this test
    // means to skip from.
    EXPECT_FALSE(logo->getHeroPortrait()->isVisible());
    EXPECT_FALSE(logo->getRivalPortrait()->isVisible());

    runner.tap(kSkipButton);
    // Kept to be compared after 10 s, longer than the 6.1 s the opening takes to reach the eye. A
    // leftover step that replaced the menu, even by another menu, would change the pointer.
    engine::Scene* menu = director()->getRunningScene();
    ASSERT_NE(running<MainMenuScene>(), nullptr);
    // The opening's pending steps died with it: nothing replaces the menu later.
    runner.stepSeconds(10.f);
    EXPECT_EQ(director()->getRunningScene(), menu);
}

TEST_F(StartLogoSceneTest, MenuMusicStartsOnlyWhenMusicIsOn) {
    struct Case {
        bool musicOn;
        std::string music;
    } cases[] = {{true, "sounds/background.mp3"}, {false, ""}};
    for (const Case& c : cases) {
        if (c.musicOn) Config::switchMusicOn();
        else Config::switchMusicOff();
        // Cleared after the switch is set and before the opening, so neither the previous round
        // nor the switch itself counts as a request. The count then covers just this opening and
        // the menu it leads to.
        audio->clearRequests();
        openLogo();
        runner.tap(kSkipButton);
        ASSERT_NE(running<MainMenuScene>(), nullptr);
        EXPECT_EQ(audio->currentMusic(), c.music) << "music on " << c.musicOn;
        EXPECT_EQ(audio->count(engine::AudioCall::PlayMusic) > 0, c.musicOn);
    }
}

}  // namespace
