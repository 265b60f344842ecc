// The pause menu in a real battle: opened by the HUD's menu button, closed by its own
// buttons or the Back key, and its confirmations.

#include <ostream>
#include <string>

#include "HudBattleTest.h"
#include "engine/core/Director.h"

namespace {

const engine::Vec2 kBackButton(60, 430);
const engine::Vec2 kReturnButton(400, 310);
const engine::Vec2 kStageSelectButton(400, 220);
const engine::Vec2 kMainMenuButton(400, 130);
const engine::Vec2 kHelpButton(645, 55);
const engine::Vec2 kConfirmOk(330, 190);
const engine::Vec2 kConfirmCancel(490, 190);

class SettingLayerTest : public HudBattleTest {
protected:
    void SetUp() override {
        HudBattleTest::SetUp();
        startQuietLevel();
    }
    // Googletest's fatal assertions only compile in functions that return void, so this helper
    // hands no menu back and the tests ask pauseMenu() for it again.
    void openMenu() {
        runner.tap(kMenuButton);
        ASSERT_NE(pauseMenu(), nullptr);
    }
    // The confirmation box standing on the pause menu, if any.
    KVMsgBox* confirmation() const {
        // Looked up afresh on each call, so no pointer to a closed menu is kept. Null comes back
        // both when there is no menu and when the menu has no box.
        SettingLayer* menu = pauseMenu();
        if (!menu) return nullptr;
        for (engine::Node* child : menu->getChildren()) {
            if (auto* box = dynamic_cast<KVMsgBox*>(child)) return box;
        }
        return nullptr;
    }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
};

TEST_F(SettingLayerTest, TheMenuButtonPausesAndOpensTheMenuOnTop) {
    openMenu();
    EXPECT_TRUE(field()->isPausedBy(PauseOwner::Dialog));
    EXPECT_EQ(pauseMenu()->getZOrder(), 6);
    EXPECT_EQ(SettingLayer::getCurSettingLayer(), pauseMenu());
}

struct ReturnCase {
    const char* name;
    bool byBackKey;
    engine::Vec2 tap;
    // Test output names the case (and never prints its padding bytes).
    friend void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }
};

class ReturnTest : public SettingLayerTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnTest, ReturnsToTheRunningBattle) {
    openMenu();
    if (GetParam().byBackKey) runner.pressBack();
    else runner.tap(GetParam().tap);
    runner.step(1);
    EXPECT_EQ(pauseMenu(), nullptr);
    EXPECT_EQ(SettingLayer::getCurSettingLayer(), nullptr);
    EXPECT_FALSE(battlePaused());
}

// The BackKey case leaves its tap empty because the byBackKey branch never reads it. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(PauseMenu, ReturnTest,
                         ::testing::Values(ReturnCase{"BackKey", true, {}}, ReturnCase{"ReturnButton", false, kReturnButton},
                                           ReturnCase{"BackButton", false, kBackButton}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SettingLayerTest, ATapOnTheBackdropKeepsTheMenu) {
    openMenu();
    // This point lies away from all the button points listed at the top.
    runner.tap({200, 400});
    EXPECT_NE(pauseMenu(), nullptr);
    EXPECT_TRUE(battlePaused());
}

// Each Back press closes one level: the first removes the box and leaves the menu and its pause,
// the second removes the menu and lets the battle run.
TEST_F(SettingLayerTest, BackWithTheConfirmationOpenClosesOnlyTheConfirmation) {
    openMenu();
    runner.tap(kStageSelectButton);
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(confirmation()->getZOrder(), 2);

    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(confirmation(), nullptr);
    // confirmation() is also null when the whole menu is gone, so this check is what shows that
    // only the box closed.
    EXPECT_NE(pauseMenu(), nullptr);
    EXPECT_TRUE(battlePaused());

    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(pauseMenu(), nullptr);
    EXPECT_FALSE(battlePaused());
}

// The same point is tapped twice. While the box is up the tap does nothing, and after Cancel it
// closes the menu, so the first result cannot come from a badly placed tap.
TEST_F(SettingLayerTest, TheConfirmationTakesTheTouchesAndCancelHandsThemBack) {
    openMenu();
    runner.tap(kMainMenuButton);
    ASSERT_NE(confirmation(), nullptr);
    runner.tap(kReturnButton);  // under the confirmation's board
    EXPECT_NE(pauseMenu(), nullptr) << "the menu below does not react";
    EXPECT_NE(confirmation(), nullptr);

    runner.tap(kConfirmCancel);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(battlePaused()) << "cancel leaves the menu and the pause";
    runner.tap(kReturnButton);
    EXPECT_EQ(pauseMenu(), nullptr) << "the menu is touchable again";
    EXPECT_FALSE(battlePaused());
}

struct LeaveCase {
    const char* name;
    engine::Vec2 button;
    // Test output names the case (and never prints its padding bytes).
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class LeaveTest : public SettingLayerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, ConfirmingLeavesTheBattle) {
    openMenu();
    runner.tap(GetParam().button);
    runner.tap(kConfirmOk);
    runner.step(2);
    EXPECT_NE(running(), battle.get());
    // A fresh battle would also differ from the old pointer, so the type of the running scene is
    // checked too.
    EXPECT_EQ(dynamic_cast<GameScene*>(running()), nullptr) << "a menu screen, not a battle";
}

INSTANTIATE_TEST_SUITE_P(PauseMenu, LeaveTest,
                         ::testing::Values(LeaveCase{"ToTheStageSelect", kStageSelectButton},
                                           LeaveCase{"ToTheMainMenu", kMainMenuButton}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SettingLayerTest, HelpOpensOnTopAndTheMenuWaitsBelow) {
    openMenu();
    runner.tap(kHelpButton);
    runner.step(1);
    ASSERT_NE(running(), battle.get()) << "the help screen is pushed";
    engine::Director::getInstance()->popScene();
    runner.step(2);
    // The very same battle object runs again after the pop, with its menu and pause still in
    // place.
    ASSERT_EQ(running(), battle.get());
    EXPECT_NE(pauseMenu(), nullptr);
    EXPECT_TRUE(battlePaused());
    runner.tap(kReturnButton);
    EXPECT_FALSE(battlePaused());
}

// Pauses are held per owner, and the battle stands still while one of them remains. Here HitStop
// holds first, Dialog joins with the menu, HitStop lets go and Dialog still holds. Then Story
// joins, and Return releases Dialog alone, which leaves Story.
TEST_F(SettingLayerTest, ClosingTheMenuLeavesAnotherOwnersPause) {
    field()->holdPause(PauseOwner::HitStop, true);
    openMenu();
    field()->holdPause(PauseOwner::HitStop, false);  // a hit-stop ends under the open menu
    EXPECT_TRUE(battlePaused()) << "the menu still holds the battle";
    field()->holdPause(PauseOwner::Story, true);
    runner.tap(kReturnButton);
    EXPECT_TRUE(field()->isPausedBy(PauseOwner::Story));
    EXPECT_FALSE(field()->isPausedBy(PauseOwner::Dialog));
}

}  // namespace
