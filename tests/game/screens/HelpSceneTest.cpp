// The help screen holds its sheet only while it lives and pops back on Back
// (BackKeyTest.cpp presses Back twice on it).
#include "screens/HelpScene.h"

#include "engine/render/SpriteFrameCache.h"
#include "game/screens/FrontEndFixture.h"

namespace {

class HelpSceneTest : public FrontEndTest {};

TEST_F(HelpSceneTest, ItsPictureIsLoadedWhileShownAndGoneAfterBack) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    // The shared button sheet is loaded here before the help screen opens, so the end of the test
    // can tell it apart from the screen's own sheet.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/commonbtn.plist");
    engine::Scene* below = director()->getRunningScene();
    director()->pushScene(HelpScene::scene());
    runner.step(1);
    ASSERT_NE(running<HelpScene>(), nullptr);
    EXPECT_NE(frames.spriteFrameByName("helpbg.png"), nullptr);

    runner.tap({50.f, 440.f});  // the back button
    runner.step(2);
    EXPECT_EQ(director()->getRunningScene(), below);
    EXPECT_EQ(frames.spriteFrameByName("helpbg.png"), nullptr);
    // Leaving drops the help picture only; the shared buttons stay for other screens.
    EXPECT_NE(frames.spriteFrameByName("btn_back.png"), nullptr);
}

}  // namespace
