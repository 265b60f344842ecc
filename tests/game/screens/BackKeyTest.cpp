// The Back key on a screen pushed over the front end: two quick presses (a key repeat, a
// slow frame) pop that screen only, and the game goes on below it.
#include <functional>
#include <string>

#include "engine/render/SpriteFrameCache.h"
#include "game/screens/FrontEndFixture.h"
#include "screens/HelpScene.h"
#include "screens/SettingScene.h"

namespace {

struct BackCase {
    const char* name;
    std::function<engine::Scene*()> open;
};

class BackKeyTest : public FrontEndTest, public testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, TwoQuickPressesPopOnlyThatScreen) {
    engine::Scene* below = director()->getRunningScene();
    director()->pushScene(GetParam().open());
    runner.step(1);
    runner.pressBack();
    runner.pressBack();
    runner.step(2);
    EXPECT_EQ(director()->getRunningScene(), below);
    EXPECT_FALSE(director()->hasEnded());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    testing::Values(BackCase{"Help", [] { return HelpScene::scene(); }},
                    BackCase{"Settings",
                             [] {
                                 // Pushed over the main menu, whose sheets it uses.
                                 for (const char* sheet : {"ui/commonbtn.plist", "ui/mmui.plist"})
                                     engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
                                 return SettingScene::scene();
                             }}),
    [](const testing::TestParamInfo<BackCase>& row) { return std::string(row.param.name); });

}  // namespace
