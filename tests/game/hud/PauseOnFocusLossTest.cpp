// A player who leaves the window (another window takes the focus, the browser tab is
// hidden) comes back to the battle's pause menu, not to a fight that went on or stopped
// mid-swing. The window's focus reaches the game the way the platform hands it over.

#include <gtest/gtest.h>

#include <functional>

#include "HudBattleTest.h"
#include "app/AppDelegate.h"
#include "app/InputScript.h"
#include "engine/platform/InputMapper.h"

namespace {

class PauseOnFocusLossTest : public HudBattleTest {
public:
    using HudBattleTest::field;
    using HudBattleTest::hud;

protected:
    void leaveAndComeBack() {
        engine::Director* d = engine::Director::getInstance();
        engine::InputMapper window(d->getTouchDispatcher(), d->getKeypadDispatcher(), {800.f, 480.f});
        window.focusLost(&app);
        window.focusGained(&app);
        runner.step(2);
    }
    AppDelegate app{[] { return nullptr; }};
};

TEST_F(PauseOnFocusLossTest, ABattleInPlayOpensItsPauseMenu) {
    startQuietLevel();
    field()->RockerHoldingDirection(nullptr, {1.f, 0.f});
    leaveAndComeBack();
    ASSERT_NE(SettingLayer::getCurSettingLayer(), nullptr);
    EXPECT_TRUE(field()->isPausedBy(PauseOwner::Dialog));
    const float x = hero()->getPositionX();
    runner.step(30);
    EXPECT_FLOAT_EQ(hero()->getPositionX(), x) << "the battle waits for the player";

    // Back to the fight as from any pause menu.
    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(SettingLayer::getCurSettingLayer(), nullptr);
    EXPECT_FALSE(battlePaused());
}

TEST_F(PauseOnFocusLossTest, NothingMoreOpensWhereTheBattleIsAlreadyHeld) {
    struct Case {
        const char* what;
        std::function<void(PauseOnFocusLossTest&)> before;
        bool menuAfter;
    } cases[] = {
        {"the pause menu is open", [](PauseOnFocusLossTest& t) { t.hud()->menuOnMenu(nullptr); }, true},
        {"the leave box is open", [](PauseOnFocusLossTest& t) { t.hud()->keyBackClicked(); }, false},
        {"a story is told", [](PauseOnFocusLossTest& t) { t.field()->holdPause(PauseOwner::Story, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startQuietLevel();
        c.before(*this);
        runner.step(1);
        SettingLayer* before = SettingLayer::getCurSettingLayer();
        leaveAndComeBack();
        EXPECT_EQ(SettingLayer::getCurSettingLayer() != nullptr, c.menuAfter);
        if (c.menuAfter) {
            EXPECT_EQ(SettingLayer::getCurSettingLayer(), before) << "one menu, not two";
        }
    }
}

TEST_F(PauseOnFocusLossTest, TheTutorialBattleKeepsItsOwnPace) {
    startLevel(0, 1);
    leaveAndComeBack();
    EXPECT_EQ(SettingLayer::getCurSettingLayer(), nullptr);
}

}  // namespace

// A recording says where the window lost focus ("cancel"); its replay pauses there too,
// so what follows replays on the same paused battle.
TEST_F(PauseOnFocusLossTest, AReplayPausesWhereTheRecordingLostFocus) {
    startQuietLevel();
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("3 cancel\n", error)) << error;
    ScriptPlayer player(std::move(script));
    for (long frame = 1; frame <= 4; ++frame) {
        player.deliver(frame);
        runner.step(1);
    }
    EXPECT_NE(SettingLayer::getCurSettingLayer(), nullptr);
}
