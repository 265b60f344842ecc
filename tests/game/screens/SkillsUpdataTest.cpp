// The skill screen: choosing a level above the current one, buying every level up to
// it at once, what gold allows, the guardian form's three levels, the descriptions, the
// demonstration, and the profile surviving the screen's load.

#include <cmath>

#include "app/ResMgr.h"
#include "engine/armature/Armature.h"
#include "game/screens/ProgressionFixture.h"
#include "screens/RoleScene.h"
#include "screens/SkillsUpdata.h"
#include "ui/KVButton.h"

namespace {

// Tab index 0 is Emberorb, 1 Solbrand and 2 Aegor. The screen counts its skills from 1, so tab 2
// is selected skill 3.
const engine::Vec2 kTabAt[3] = {{135, 350}, {135, 250}, {135, 150}};
const engine::Vec2 kBuyAt{400, 45};

// In the five-button row the index equals the level, and the buttons are 97 apart: level 3 is at
// 350 + 97 × 3 = 641. The guardian form spreads its buttons differently, so this does not hold for
// it.
engine::Vec2 levelButtonAt(int i) { return {350.f + 97.f * static_cast<float>(i), 205.f}; }

// Tests set balances before opening the screen, then tap as a player would and compare the
// screen's figures with the inventory. The finished tutorial is saved as well as set, so it holds
// when the screen loads the profile.
class SkillsUpdataTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // The screen's own tutorial would take every touch; it has its own tests.
        finishUpgradeTutorial();
    }
    // Returns the screen's own current instance, which becomes null once the screen is left; the
    // pointer must not be used after going back.
    SkillsUpdata* openSkills() {
        open(SkillsUpdata::scene());
        return SkillsUpdata::getCurSkillUpdata();
    }
};

TEST_F(SkillsUpdataTest, TooExpensiveTargetBuysNothingAndFallsBackToTheNextLevel) {
    setBalance(kItemGoldCoin, 1000);
    SkillsUpdata* skills = openSkills();
    ASSERT_NE(skills, nullptr);

    runner.tap(levelButtonAt(3));
    EXPECT_EQ(skills->getTargetLevel(), 3);
    // A price covers every level between the owned one and the target: 200, 500 and 1000 for
    // levels 1 to 3 make 1700, more than the 1000 held.
    EXPECT_EQ(skills->getPrice(), 200 + 500 + 1000);
    EXPECT_EQ(skills->getBuyButton()->getTextLabel()->getString(), "1700");

    runner.tap(kBuyAt);
    EXPECT_EQ(balance(kItemGoldCoin), 1000);
    EXPECT_EQ(balance(kItemEmberorbUpdata), 0);
    // The refused purchase moves the target from 3 back to 1, the level after the owned 0, so the
    // price falls to that of level 1 alone.
    EXPECT_EQ(skills->getTargetLevel(), 1);
    EXPECT_EQ(skills->getPrice(), 200);
}

// The gold equals the price exactly, which must be enough: 1700 - 1700 leaves 0. The target then
// moves on to level 4, priced at 1500.
TEST_F(SkillsUpdataTest, BuyingUpToATargetTakesItsPriceAndSpinsTheBoughtLevels) {
    setBalance(kItemGoldCoin, 1700);
    SkillsUpdata* skills = openSkills();
    runner.tap(levelButtonAt(3));
    runner.tap(kBuyAt);

    EXPECT_EQ(balance(kItemGoldCoin), 0);
    EXPECT_EQ(balance(kItemEmberorbUpdata), 3);
    EXPECT_EQ(skills->getCurLevel(), 3);
    EXPECT_EQ(skills->getTargetLevel(), 4);
    EXPECT_EQ(skills->getPrice(), 1500);
    EXPECT_EQ(skills->getGoldText(), "0");
    runner.stepSeconds(0.75f);
    for (int i = 0; i < SkillsUpdata::kLevelButtons; ++i) {
        // The rotation may have passed a full turn, so it is reduced first: 540 degrees becomes
        // 180. At 0.75 s the bought buttons 1 to 3 are expected within a quarter turn of upside
        // down, and buttons 0 and 4 are not.
        const float turned = std::fmod(skills->getLevelButton(i)->getRotation(), 360.f);
        const bool bought = i >= 1 && i <= 3;
        EXPECT_EQ(turned > 90.f && turned < 270.f, bought) << "button " << i << " at " << turned;
        // A lock stays on levels still above the owned one, so after buying level 3 only button 4
        // has it.
        EXPECT_EQ(skills->getLevelButton(i)->getBadgeSprite()->isVisible(), i > 3) << "lock on button " << i;
    }
}

// From a level already owned the purchase sets the target level; it does not add it.
TEST_F(SkillsUpdataTest, BuyingFromALevelAboveZeroSetsTheTargetLevel) {
    setBalance(kItemEmberorbUpdata, 2);
    setBalance(kItemGoldCoin, 5000);
    SkillsUpdata* skills = openSkills();
    ASSERT_EQ(skills->getCurLevel(), 2);
    runner.tap(levelButtonAt(4));
    ASSERT_EQ(skills->getTargetLevel(), 4);
    // Kept before the tap, because buying moves the target and with it the price shown.
    const int price = skills->getPrice();
    EXPECT_EQ(price, 1000 + 1500);  // levels 3 and 4 only
    runner.tap(kBuyAt);
    // Adding the target to the two levels owned would give 6; setting it gives 4.
    EXPECT_EQ(balance(kItemEmberorbUpdata), 4);
    EXPECT_EQ(skills->getCurLevel(), 4);
    EXPECT_EQ(balance(kItemGoldCoin), 5000 - price);
}

// A write failing anywhere inside a purchase (the price, the old level out, the new in)
// must neither charge for nothing nor lose the level already owned.
TEST_F(SkillsUpdataTest, AWriteFailingInsideAPurchaseKeepsGoldAndLevel) {
    for (int writesLeft : {0, 1, 2}) {
        // The large allowance lets the gold and the owned level be written during setup. A new
        // inventory in each round drops what the previous one left; the shared slot owns it, and
        // the reference serves to lower the allowance later.
        auto& inventory = failingAfter(1000, 1700);
        setBalance(kItemEmberorbUpdata, 1);
        SkillsUpdata* skills = openSkills();
        // Lowered only after the screen is open, so that the failure falls inside the purchase. 0
        // refuses the price, 1 the removal of the old level, and 2 the granting of the new one.
        inventory.writesLeft = writesLeft;
        // From level 1 to 3 costs 500 + 1000 = 1500, which 1700 covers, so it is the failed write
        // and not a lack of gold that stops the purchase.
        runner.tap(levelButtonAt(3));
        runner.tap(kBuyAt);
        EXPECT_EQ(balance(kItemGoldCoin), 1700) << writesLeft << " writes succeeded";
        EXPECT_EQ(balance(kItemEmberorbUpdata), 1) << writesLeft << " writes succeeded";
        EXPECT_EQ(skills->getCurLevel(), 1);
        EXPECT_EQ(skills->getGoldText(), "1700");
        engine::Director::getInstance()->popScene();
        runner.step(1);
    }
    // The failures were provoked on purpose, so they are cleared here and do not carry over into
    // later tests.
    engine::SaveErrors::clear();
}

// At level 4 nothing lies above, so the target stays on the owned level at price 0 with the buy
// button hidden. Picking a lower level must not bring the button back.
TEST_F(SkillsUpdataTest, TopLevelOffersNothingToBuy) {
    setBalance(kItemEmberorbUpdata, 4);
    setBalance(kItemGoldCoin, 9000);
    SkillsUpdata* skills = openSkills();
    EXPECT_EQ(skills->getTargetLevel(), 4);
    EXPECT_EQ(skills->getPrice(), 0);
    EXPECT_FALSE(skills->getBuyButton()->isVisible());

    runner.tap(levelButtonAt(1));
    EXPECT_EQ(skills->getPrice(), 0);
    EXPECT_FALSE(skills->getBuyButton()->isVisible());
}

TEST_F(SkillsUpdataTest, GuardianFormHasThreeLevelsAcrossTheRow) {
    setBalance(kItemAegorUpdata, 2);
    setBalance(kItemGoldCoin, 9000);
    SkillsUpdata* skills = openSkills();
    runner.tap(kTabAt[2]);
    ASSERT_EQ(skills->getSelectedSkill(), 3);

    // Three levels span the same width as five: the gap is 2 × 97 = 194, which puts buttons 1 and
    // 2 where buttons 2 and 4 stand in the full row. Buttons 3 and 4 are hidden.
    const float x[3] = {350, 544, 738};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(skills->getLevelButton(i)->getPositionX(), x[i]);
        EXPECT_TRUE(skills->getLevelButton(i)->isVisible());
    }
    EXPECT_FALSE(skills->getLevelButton(3)->isVisible());
    EXPECT_FALSE(skills->getLevelButton(4)->isVisible());
    EXPECT_EQ(skills->getTargetLevel(), 2);
    EXPECT_EQ(skills->getDescription(), ResMgr::getInstance()->getString("skill3_3_start"));

    // Level 2 is this skill's top, so the tap must take nothing although there is plenty of gold.
    runner.tap(kBuyAt);
    EXPECT_EQ(balance(kItemGoldCoin), 9000);
    EXPECT_EQ(balance(kItemAegorUpdata), 2);

    // Back on the fireball the row is five buttons again.
    runner.tap(kTabAt[0]);
    EXPECT_EQ(skills->getLevelButton(1)->getPositionX(), 447);
    EXPECT_TRUE(skills->getLevelButton(4)->isVisible());
}

// The figure is the damage of the level on offer, not of the owned one. Solbrand adds 4 per
// experience level and 50, Emberorb 3 per experience level and 40: Emberorb at level 2 with
// experience level 7 gives 120 + 21 + 40 = 181.
struct DescriptionCase {
    const char* name;
    int tab;
    const char* levelItem;
    int level;
    int expLevel;
    const char* key;
    int figure;
};

class SkillDescriptionTest : public SkillsUpdataTest, public testing::WithParamInterface<DescriptionCase> {};

TEST_P(SkillDescriptionTest, DescriptionShowsTheTargetLevelsDamage) {
    const DescriptionCase& c = GetParam();
    setBalance(c.levelItem, c.level);
    profile()->setExpLevel(c.expLevel);
    // Saved before opening, so memory and store agree on the experience level when the screen
    // loads the profile.
    profile()->saveUserData();
    SkillsUpdata* skills = openSkills();
    runner.tap(kTabAt[c.tab]);
    ResMgr* strings = ResMgr::getInstance();
    EXPECT_EQ(skills->getDamageFigure(), c.figure);
    EXPECT_EQ(skills->getDescription(),
              strings->getString(c.key) + std::to_string(c.figure) + strings->getString("skill_end"));
}

INSTANTIATE_TEST_SUITE_P(
    Skills, SkillDescriptionTest,
    testing::Values(
        // Record of level 3 (100) + 4 × 5 + 50.
        DescriptionCase{"SolbrandLevel1", 1, kItemSolbrandUpdata, 1, 5, "skill2_3_start", 170},
        DescriptionCase{"SolbrandLevel0", 1, kItemSolbrandUpdata, 0, 1, "skill2_1_start", 50 + 4 + 50},
        // Record of level 2 (20) + 3 × 1 + 40.
        DescriptionCase{"EmberorbLevel0", 0, kItemEmberorbUpdata, 0, 1, "skill1_1_start", 63},
        DescriptionCase{"EmberorbLevel2", 0, kItemEmberorbUpdata, 2, 7, "skill1_3_start", 120 + 21 + 40}),
    [](const testing::TestParamInfo<DescriptionCase>& tp) { return tp.param.name; });

class LevelAtOrBelowCurrentTest : public SkillsUpdataTest, public testing::WithParamInterface<int> {};

TEST_P(LevelAtOrBelowCurrentTest, BuyingItDoesNothing) {
    setBalance(kItemEmberorbUpdata, 2);
    setBalance(kItemGoldCoin, 5000);
    SkillsUpdata* skills = openSkills();
    runner.tap(levelButtonAt(GetParam()));
    // The tap does select the owned or lower level, so the purchase is refused because of the
    // level and not because the tap missed.
    EXPECT_EQ(skills->getTargetLevel(), GetParam());
    runner.tap(kBuyAt);
    // The button may be hidden for such a level and then the tap never reaches the handler;
    // calling it directly shows that the handler refuses by itself.
    skills->menuOnBuyUpdata(nullptr);  // even when called directly
    EXPECT_EQ(balance(kItemGoldCoin), 5000);
    EXPECT_EQ(balance(kItemEmberorbUpdata), 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAtOrBelowCurrentTest, testing::Values(0, 1, 2));

// The stored 17 is far beyond the top, so it is read as 4. Used unchecked, it would point past the
// skill's levels and prices.
TEST_F(SkillsUpdataTest, LevelReadBackBeyondTheSkillsLevelsReadsAsTheTopLevel) {
    setBalance(kItemSolbrandUpdata, 17);
    setBalance(kItemGoldCoin, 9000);
    SkillsUpdata* skills = openSkills();
    runner.tap(kTabAt[1]);
    EXPECT_EQ(skills->getCurLevel(), 4);
    EXPECT_EQ(skills->getTargetLevel(), 4);
    EXPECT_EQ(skills->getPrice(), 0);
}

// The level is the owned one, while the demonstration shows the target, usually one higher:
// Emberorb at 0 shows level 1 with "penhuo2", at 1 level 2 with "penhuo20". Aegor at 2 is already
// at its top and shows that level.
struct DisplayCase {
    const char* name;
    int tab;
    const char* levelItem;
    int level;
    const char* hero;
    bool fireShown;
    const char* fire;
    engine::Vec2 fireAt;
};

class SkillDisplayTest : public SkillsUpdataTest, public testing::WithParamInterface<DisplayCase> {};

TEST_P(SkillDisplayTest, HeroDemonstratesTheSkillAtTheTargetLevel) {
    const DisplayCase& c = GetParam();
    setBalance(c.levelItem, c.level);
    SkillsUpdata* skills = openSkills();
    runner.tap(kTabAt[c.tab]);
    EXPECT_EQ(skills->getHeroArmature()->getAnimation()->getCurrentMovementID(), c.hero);
    EXPECT_EQ(skills->getFireArmature()->isVisible(), c.fireShown);
    // The fire's movement matters only while it is visible. Its position is compared in every
    // case, so one left over from another skill is noticed even when hidden.
    if (c.fireShown) {
        EXPECT_EQ(skills->getFireArmature()->getAnimation()->getCurrentMovementID(), c.fire);
    }
    EXPECT_EQ(skills->getFireArmature()->getPosition(), c.fireAt);
}

INSTANTIATE_TEST_SUITE_P(
    Skills, SkillDisplayTest,
    testing::Values(DisplayCase{"EmberorbSmall", 0, kItemEmberorbUpdata, 0, "penhuo2", false, "", {475, 410}},
                    DisplayCase{"EmberorbGreat", 0, kItemEmberorbUpdata, 1, "penhuo20", false, "", {475, 410}},
                    DisplayCase{"SolbrandBlackFire", 1, kItemSolbrandUpdata, 0, "skill", true, "blackfire", {465, 400}},
                    DisplayCase{"SolbrandDragon", 1, kItemSolbrandUpdata, 1, "skill", true, "drag", {400, 400}},
                    DisplayCase{"AegorFirst", 2, kItemAegorUpdata, 0, "change2", false, "", {475, 410}},
                    DisplayCase{"AegorTop", 2, kItemAegorUpdata, 2, "change3", false, "", {475, 410}}),
    [](const testing::TestParamInfo<DisplayCase>& tp) { return tp.param.name; });

TEST_F(SkillsUpdataTest, GuardianDemonstrationChainsChangeAttackAndWalk) {
    SkillsUpdata* skills = openSkills();
    runner.tap(kTabAt[2]);
    engine::ArmatureAnimation* hero = skills->getHeroArmature()->getAnimation();
    ASSERT_EQ(hero->getCurrentMovementID(), "change2");
    std::vector<std::string> seen{hero->getCurrentMovementID()};
    // Steps a frame at a time and records a movement only when it differs from the last one, so
    // repeated frames add nothing. The limit of 1200 frames, 20 s at 60 a second, ends the test if
    // the chain stalls.
    for (int f = 0; f < 60 * 20 && seen.size() < 3; ++f) {
        runner.step(1);
        if (hero->getCurrentMovementID() != seen.back()) seen.push_back(hero->getCurrentMovementID());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"change2", "aegor-attack2", "aegor-walk2"}));
}

TEST_F(SkillsUpdataTest, SwordEquippedOnTheCharacterScreenSurvivesOpeningTheSkillScreen) {
    open(RoleScene::nodeWithTheGame(nullptr));
    runner.tap({660, 350});  // duskhilt
    runner.tap({40, 438});   // back, without any save
    ASSERT_EQ(profile()->getWeaponIndex(), 2);

    // The new sword is so far only in memory. If opening this screen simply loaded the profile,
    // the stored index 1 would overwrite it.
    openSkills();
    EXPECT_EQ(profile()->getWeaponIndex(), 2);
    // Loading again replaces the values in memory with the stored ones, so a 2 here proves that
    // the sword was written.
    profile()->loadUserData();
    EXPECT_EQ(profile()->getWeaponIndex(), 2) << "and it is in the store";
}

TEST_F(SkillsUpdataTest, BackButtonReturnsToTheScreenBelow) {
    openSkills();
    runner.tap({40, 438});
    runner.step(1);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(SkillsUpdata::getCurSkillUpdata(), nullptr);
}

}  // namespace
