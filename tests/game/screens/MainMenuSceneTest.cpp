// The title screen's buttons, boxes and profile rules, tapped like a player.
#include "screens/MainMenuScene.h"

#include <set>

#include "battle/GameScene.h"
#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "data/ParamManager.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "game/screens/FrontEndFixture.h"
#include "screens/SelectScene.h"
#include "ui/KVButton.h"
#include "ui/KVMsgBox.h"

namespace {

using engine::Vec2;

constexpr Vec2 kLowerTab{610.f, 155.f};  // Start, or New game
constexpr Vec2 kUpperTab{610.f, 260.f};  // Continue
constexpr Vec2 kExitButton{741.f, 433.f};
constexpr Vec2 kBoxOk{330.f, 190.f};
constexpr Vec2 kBoxCancel{490.f, 190.f};

// Labels are compared with the game's own string table, so a changed wording needs no change here.
std::string text(const char* key) { return ResMgr::getInstance()->getString(key); }

class MainMenuSceneTest : public FrontEndTest {
protected:
    // Each call replaces the running scene, so a menu pointer from an earlier call must not be
    // used afterwards. The result is null if the scene's first child is not the main menu.
    MainMenuScene* openMenu() {
        show(MainMenuScene::scene());
        return running<MainMenuScene>();
    }
    // What the menu offers: the picture-only buttons by position, the tabs by their text.
    static std::set<std::string> offered(MainMenuScene* menu) {
        // Being a set, this ignores the order of the buttons and merges two with the same name.
        std::set<std::string> names;
        for (engine::Node* child : menu->getButtonMenu()->getChildren()) {
            auto* b = dynamic_cast<KVButton*>(child);
            if (!b) continue;
            const std::string label = b->getTextLabel()->getString();
            // A button without text is named by its x position cut to a whole number, such as
            // "652".
            names.insert(label.empty() ? std::to_string(int(b->getPositionX())) : label);
        }
        return names;
    }
    int exitBoxes(MainMenuScene* menu) const {
        int n = 0;
        // Counts instead of stopping at the first match, so that a second box stacked on the first
        // is noticed.
        for (engine::Node* child : menu->getChildren()) n += child->getTag() == MainMenuScene::kExitBoxTag ? 1 : 0;
        return n;
    }
};

TEST_F(MainMenuSceneTest, FirstLaunchOffersStartWhichResetsTheProfileAndOpensStageSelect) {
    // Values no fresh profile has, so that the 1 and 0 read after the tap must come from the
    // reset.
    profile()->setUnlockSceneID(6);
    profile()->setLastSceneID(4);
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // help (652), settings (730), exit (741) and the Start tab
    EXPECT_EQ(offered(menu), (std::set<std::string>{"652", "730", "741", text("button_startgame")}));

    runner.tap(kLowerTab);
    EXPECT_NE(running<SelectScene>(), nullptr);
    EXPECT_EQ(profile()->getUnlockSceneID(), 1);
    EXPECT_EQ(profile()->getLastSceneID(), 0);
}

TEST_F(MainMenuSceneTest, AfterABattleContinueKeepsTheProfile) {
    // Showing a battle is what makes the menu offer Continue: the test never sets the start-game
    // value itself. The last scene is not set here either, and reads 1 at the end.
    show(GameScene::scene(ParamManager::getGameLevel(1, 2)));
    profile()->setUnlockSceneID(3);
    profile()->setWeaponIndex(2);
    MainMenuScene* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(offered(menu),
              (std::set<std::string>{"652", "730", "741", text("button_continuegame"), text("button_newgame")}));

    runner.tap(kUpperTab);
    EXPECT_NE(running<SelectScene>(), nullptr);
    EXPECT_EQ(profile()->getUnlockSceneID(), 3);
    EXPECT_EQ(profile()->getLastSceneID(), 1);
    EXPECT_EQ(profile()->getWeaponIndex(), 2);
}

TEST_F(MainMenuSceneTest, NewGameAsksFirstAndCancelLeavesTheProfileAlone) {
    // Marks the game as started directly, without running a battle, so the lower tab is New game
    // and not Start.
    profile()->setHasStartGame(1);
    profile()->setUnlockSceneID(6);
    MainMenuScene* menu = openMenu();
    runner.tap(kLowerTab);
    ASSERT_NE(KVMsgBox::getCurMsgBox(), nullptr);
    runner.tap(kBoxCancel);
    EXPECT_EQ(KVMsgBox::getCurMsgBox(), nullptr);
    // The same menu object still runs, so Cancel closed the box without changing the scene.
    EXPECT_EQ(running<MainMenuScene>(), menu);
    EXPECT_EQ(profile()->getUnlockSceneID(), 6);

    runner.tap(kLowerTab);
    runner.tap(kBoxOk);
    EXPECT_NE(running<SelectScene>(), nullptr);
    EXPECT_EQ(profile()->getUnlockSceneID(), 1);
}

// The second Back comes before any step and neither adds another box nor closes the first. After
// Cancel, the exit button brings up a box with the same tag, and its OK ends the game.
TEST_F(MainMenuSceneTest, BackTwiceShowsOneExitBoxWhoseOkEndsTheGame) {
    MainMenuScene* menu = openMenu();
    runner.pressBack();
    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(exitBoxes(menu), 1);

    runner.tap(kBoxCancel);
    EXPECT_EQ(exitBoxes(menu), 0);
    EXPECT_FALSE(director()->hasEnded());

    runner.tap(kExitButton);
    EXPECT_EQ(exitBoxes(menu), 1);
    runner.tap(kBoxOk);
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(MainMenuSceneTest, TheTitleHeroHoldsTheEquippedSword) {
    // The order follows the weapon index: 0 is reedfang, 1 voltwing and 2 duskhilt.
    const char* swords[] = {"reedfang", "voltwing", "duskhilt"};
    for (int index = 0; index < 3; ++index) {
        // Set before the menu is opened, and the menu is opened anew for each sword, so the hero
        // is always built with the weapon under test.
        profile()->setWeaponIndex(index);
        MainMenuScene* menu = openMenu();
        // The sword is an armature of its own hanging on the hero's weapon bone. Its movement is
        // named after the sword, while the hero's own movement stays "stand".
        engine::Armature* sword = menu->getTitleArmature()->getBone("main-weapons")->getChildArmature();
        ASSERT_NE(sword, nullptr);
        EXPECT_EQ(sword->getAnimation()->getCurrentMovementID(), swords[index]);
        EXPECT_EQ(menu->getTitleArmature()->getAnimation()->getCurrentMovementID(), "stand");
    }
}

}  // namespace
