// The character screen: the hero's figures on a fresh profile, equipping each sword by
// tapping it, and equipping from a battle arms the hero on the battlefield.

#include "actors/Player.h"
#include "app/ResMgr.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/armature/Armature.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/render/Sprite.h"
#include "game/screens/ProgressionFixture.h"
#include "screens/RoleScene.h"
#include "ui/KVMsgBox.h"

namespace {

// Indexed by weapon index, in the order the equip cases use: 0 is Reedfang, 1 Voltwing, 2
// Duskhilt. The swords stand 85 apart, which is why the equipped marker is expected at x = 490 +
// 85 × index, 45 above the sword's own tap point.
const engine::Vec2 kSwordAt[3] = {{490, 350}, {575, 350}, {660, 350}};
const engine::Vec2 kBackAt{40, 438};

// Builds the expected plate from the same string table the screen's labels come from, so a
// reworded label does not break the tests, while a wrong number does.
std::string plate(const char* key, int n) { return ResMgr::getInstance()->getString(key) + std::to_string(n); }

class RoleSceneTest : public ProgressionTest {
protected:
    // A null game opens the screen outside any battle; passing a battle layer ties the screen to
    // it. The result is null when the running scene has no RoleScene among its direct children, so
    // callers that use the pointer assert it first.
    RoleScene* openRoleScreen(GameLayer* game = nullptr) {
        open(RoleScene::nodeWithTheGame(game));
        return find<RoleScene>();
    }
};

TEST_F(RoleSceneTest, FreshProfileShowsTheStartingHero) {
    RoleScene* screen = openRoleScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPlateText(RoleScene::PlateLevel), plate("role_level", 1));
    EXPECT_EQ(screen->getPlateText(RoleScene::PlateLife), plate("role_life", 200));
    EXPECT_EQ(screen->getPlateText(RoleScene::PlateChakra), plate("role_chakela", 0));
    // Voltwing at level 0: 15 × 0 + 30 + 10 + 1, and 50 + 2 × (1 + 10).
    EXPECT_EQ(screen->getPlateText(RoleScene::PlateAttack), plate("role_attack", 41));
    EXPECT_EQ(screen->getPlateText(RoleScene::PlateCrit), plate("role_crit", 72));
    EXPECT_EQ(screen->getPlateText(RoleScene::PlateDodge), plate("role_dodge", 0));
    ASSERT_NE(screen->getEquippedMarker(), nullptr);
    EXPECT_EQ(screen->getEquippedMarker()->getPosition(), engine::Vec2(575, 395));
}

// The level is given as the balance of levelItem. Attack is the sword's gain per level times that
// level, plus its base, plus 10, plus the experience level: Voltwing at level 4 gives 15 × 4 + 30
// + 10 + 1 = 101.
struct EquipCase {
    const char* name;
    int sword;
    const char* levelItem;
    int level;
    int dodge;
    int attack;  // at experience level 1
};

class RoleSceneEquipTest : public RoleSceneTest, public testing::WithParamInterface<EquipCase> {};

TEST_P(RoleSceneEquipTest, TappingASwordEquipsItAndShowsItsFigures) {
    const EquipCase& c = GetParam();
    // setBalance takes out whatever is there before giving, so the balance becomes exactly this
    // level. Both balances are in place before the screen opens.
    setBalance(c.levelItem, c.level);
    setBalance(kItemGoldCoin, 345);
    RoleScene* screen = openRoleScreen();
    ASSERT_NE(screen, nullptr);

    runner.tap(kSwordAt[c.sword]);

    EXPECT_EQ(profile()->getWeaponIndex(), c.sword);
    EXPECT_EQ(screen->getEquippedMarker()->getPosition(), engine::Vec2(490 + 85 * c.sword, 395));
    EXPECT_EQ(screen->getPlateText(RoleScene::PlateDodge), plate("role_dodge", c.dodge));
    EXPECT_EQ(screen->getPlateText(RoleScene::PlateAttack), plate("role_attack", c.attack));
    EXPECT_EQ(screen->getGoldText(), "345");
    // The sword the hero holds is a child armature on this bone, and its movement index is
    // expected to equal the weapon index. This checks the picture itself, which the profile and
    // the plates could not vouch for.
    engine::Armature* sword = screen->getScreenArmature()->getBone("main-weapons")->getChildArmature();
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->getAnimation()->getCurrentMovementIndex(), c.sword);
}

INSTANTIATE_TEST_SUITE_P(
    Swords, RoleSceneEquipTest,
    testing::Values(
        // 0 + 5 × 9 = 45, capped at 40.
        EquipCase{"DuskhiltLevel9DodgeCapped", 2, kItemDuskhiltUpdata, 9, 40, 30 * 9 + 100 + 11},
        EquipCase{"DuskhiltLevel3", 2, kItemDuskhiltUpdata, 3, 15, 30 * 3 + 100 + 11},
        EquipCase{"VoltwingLevel4", 1, kItemVoltwingUpdata, 4, 8, 15 * 4 + 30 + 11},
        // Reedfang never dodges, however far it is forged.
        EquipCase{"ReedfangLevel9NeverDodges", 0, kItemReedfangUpdata, 9, 0, 10 * 9 + 20 + 11}),
    [](const testing::TestParamInfo<EquipCase>& tp) { return tp.param.name; });

// Voltwing, index 1, is what a fresh profile has equipped. A tap that toggled the sword off or
// applied its bonus twice would change one of the three values compared here.
TEST_F(RoleSceneTest, TappingTheEquippedSwordAgainChangesNothing) {
    RoleScene* screen = openRoleScreen();
    const std::string attack = screen->getPlateText(RoleScene::PlateAttack);
    runner.tap(kSwordAt[1]);
    EXPECT_EQ(profile()->getWeaponIndex(), 1);
    EXPECT_EQ(screen->getPlateText(RoleScene::PlateAttack), attack);
    EXPECT_EQ(screen->getEquippedMarker()->getPosition(), engine::Vec2(575, 395));
}

TEST_F(RoleSceneTest, BackButtonAndBackKeyReturnToTheScreenBelow) {
    openRoleScreen();
    runner.tap(kBackAt);
    EXPECT_EQ(running(), scene);

    openRoleScreen();
    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(running(), scene);
}

// One press must be used up by the box alone. If it also reached the screen below the box, the
// role scene would be popped and the last lookup would not find it.
TEST_F(RoleSceneTest, BackKeyClosesAnOpenMessageBoxFirst) {
    RoleScene* screen = openRoleScreen();
    KVMsgBox* box = KVMsgBox::create(nullptr, "role_level", "role_life", nullptr, "role_crit", nullptr);
    ASSERT_NE(box, nullptr);
    screen->addChild(box, 100);
    runner.step(1);

    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(KVMsgBox::getCurMsgBox(), nullptr);
    EXPECT_EQ(find<RoleScene>(), screen);
}

TEST_F(RoleSceneTest, EquippingDuringABattleArmsTheHeroOnTheBattlefield) {
    GameScene* battle = GameScene::scene(ParamManager::getGameLevel(1, 1));
    ASSERT_NE(battle, nullptr);
    engine::Director::getInstance()->replaceScene(battle);
    runner.step(1);
    GameLayer* field = battle->getGameLayer();
    ASSERT_NE(field, nullptr);
    // The hero must start with a sword other than 2, or the final checks would pass without the
    // tap having done anything.
    ASSERT_EQ(field->getHero()->getWeaponIndex(), 1);

    // Read through the opening story, then tap the hero's portrait on the HUD.
    for (int i = 0; i < 20 && field->isPausedBy(PauseOwner::Story); ++i) runner.tap({420.f, 100.f});
    // The story has to release its pause before the portrait is tapped. The loop above gives up
    // after 20 taps, so a story that never ends cannot hang the test.
    runner.tap({75, 438});
    RoleScene* screen = find<RoleScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTheGame(), field);
    runner.tap(kSwordAt[2]);
    runner.tap(kBackAt);

    EXPECT_EQ(running(), battle);
    // The hero already on the field and the profile are checked separately: the battle was running
    // before the change, so it must be told of the new sword as well as having it stored.
    EXPECT_EQ(field->getHero()->getWeaponIndex(), 2);
    EXPECT_EQ(profile()->getWeaponIndex(), 2);
}

}  // namespace
