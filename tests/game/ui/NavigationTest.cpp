// Every pushed screen leaves once: two Back presses reaching it in one frame (a slow
// frame, a key repeat) pop that screen only, never the one below it.

#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/screens/ProgressionFixture.h"
#include "screens/HelpScene.h"
#include "screens/RoleScene.h"
#include "screens/SettingScene.h"
#include "screens/SkillsUpdata.h"
#include "screens/WenponUpdata.h"

namespace {

struct LeaveCase {
    const char* name;
    std::function<engine::Scene*()> open;
    // Two Back presses within one frame. The upgrade screens have no Back key: two
    // fingers on their back button reach its callback twice.
    std::function<void(engine::HeadlessRunner&, engine::Scene*)> backTwice;
};

void pressBackTwice(engine::HeadlessRunner& runner, engine::Scene*) {
    runner.pressBack();
    runner.pressBack();
}

template <class Screen>
void backButtonTwice(engine::HeadlessRunner&, engine::Scene* scene) {
    for (int i = 0; i < 2; ++i)
        for (engine::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<Screen*>(child)) screen->menuOnBack(nullptr);
}

class NavigationTest : public ProgressionTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(NavigationTest, TwoBacksInOneFramePopOnlyThePushedScreen) {
    finishUpgradeTutorial();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* below = running();
    open(engine::Scene::create());
    engine::Scene* middle = running();
    ASSERT_NE(middle, below);
    engine::Scene* screen = GetParam().open();
    open(screen);
    ASSERT_EQ(running(), screen);

    GetParam().backTwice(runner, screen);
    runner.step(2);
    EXPECT_EQ(running(), middle);
    EXPECT_EQ(director->getSceneStackSize(), 2u);
    EXPECT_FALSE(director->hasEnded());
}

INSTANTIATE_TEST_SUITE_P(
    PushedScreens, NavigationTest,
    testing::Values(LeaveCase{"Help", [] { return HelpScene::scene(); }, pressBackTwice},
                    LeaveCase{"Settings", [] { return SettingScene::scene(); }, pressBackTwice},
                    LeaveCase{"Character", [] { return RoleScene::nodeWithTheGame(nullptr); }, pressBackTwice},
                    LeaveCase{"Skills", [] { return SkillsUpdata::scene(); }, backButtonTwice<SkillsUpdata>},
                    LeaveCase{"Forge", [] { return WenponUpdata::scene(); }, backButtonTwice<WenponUpdata>}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
