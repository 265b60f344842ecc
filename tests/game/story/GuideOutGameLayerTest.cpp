// The upgrade-screen tutorial, played from the stage select: the step each set of flags
// shows, the spotlight as the only place that reacts, the guided skill upgrade and
// forge, and the way back to the map after each.

#include <string>

#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/core/Director.h"
#include "game/screens/ProgressionFixture.h"
#include "screens/SelectScene.h"
#include "screens/SkillsUpdata.h"
#include "screens/WenponUpdata.h"
#include "engine/storage/SaveErrors.h"
#include "story/GuideOutGameLayer.h"

namespace {

class GuideOutGameLayerTest : public ProgressionTest {
protected:
    void showStageSelect() {
        engine::Director::getInstance()->replaceScene(SelectScene::scene());
        runner.step(1);
    }
    static SelectScene* stageSelect() { return find<SelectScene>(); }
    // The tutorial layer on the screen now running, or null.
    static GuideOutGameLayer* guide() {
        for (engine::Node* layer : running()->getChildren())
            if (auto* g = find<GuideOutGameLayer>(layer)) return g;
        return nullptr;
    }
    static void setFlags(bool played, bool skill, bool weapon, bool done) {
        profile()->setHasGuidePlay(played);
        profile()->setHasGuideSkillUpdate(skill);
        profile()->setHasGuideWeaponUpdate(weapon);
        profile()->setHasGuideDone(done);
        profile()->saveUserData();
    }
    GameScene* runningBattle() const { return dynamic_cast<GameScene*>(running()); }
};

TEST_F(GuideOutGameLayerTest, FreshProfileLeadsFromScene0IntoTheTutorialBattle) {
    showStageSelect();
    GuideOutGameLayer* g = guide();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getCurStep(), StepSelectGuideScene);
    EXPECT_NE(g->getChildByTag(GuideOutGameLayer::kOverlayTag), nullptr);

    runner.tap({101, 205});  // 31 points off a spotlight of radius 30
    EXPECT_NE(stageSelect(), nullptr);
    EXPECT_FALSE(g->getIsBusy());
    EXPECT_NE(g->getChildByTag(GuideOutGameLayer::kOverlayTag), nullptr);

    runner.tap({70, 235});  // on the spotlight's edge
    ASSERT_NE(runningBattle(), nullptr);
    EXPECT_EQ(runningBattle()->getGameLevelInfo(), ParamManager::getGameLevel(0, 1));
}

struct StepCase {
    const char* name;
    bool played, skill, weapon, done;
    int step;  // -1: no tutorial
};

class StageSelectStepTest : public GuideOutGameLayerTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StageSelectStepTest, StageSelectShowsTheStepTheFlagsLeadTo) {
    const StepCase& c = GetParam();
    setFlags(c.played, c.skill, c.weapon, c.done);
    showStageSelect();
    GuideOutGameLayer* g = guide();
    if (c.step < 0) {
        EXPECT_EQ(g, nullptr);
        return;
    }
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getCurStep(), c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, StageSelectStepTest,
    testing::Values(StepCase{"Fresh", false, false, false, false, StepSelectGuideScene},
                    StepCase{"AfterTheTutorialBattle", true, false, false, false, StepSelectSkillScene},
                    StepCase{"AfterTheSkillUpgrade", true, true, false, false, StepSelectWeaponScene},
                    StepCase{"AfterTheForge", true, true, true, false, StepSelectFirstScene},
                    StepCase{"AllDone", true, true, true, true, -1}),
    [](const testing::TestParamInfo<StepCase>& tp) { return tp.param.name; });

TEST_F(GuideOutGameLayerTest, GuidedSkillUpgradeBuysTheFirstLevelAndReturnsToTheMap) {
    setFlags(true, false, false, false);
    setBalance(kItemGoldCoin, 5000);
    showStageSelect();
    runner.tap({225, 45});  // step 1: the skill-screen button

    SkillsUpdata* skills = SkillsUpdata::getCurSkillUpdata();
    ASSERT_NE(skills, nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->getCurStep(), StepUpdateSkill);

    runner.tap({400, 50});  // step 2: the buy button
    EXPECT_EQ(balance(kItemEmberorbUpdata), 1);
    EXPECT_EQ(balance(kItemGoldCoin), 4800);
    profile()->loadUserData();
    EXPECT_TRUE(profile()->getHasGuideSkillUpdate()) << "the flag is saved";

    // The result shows for 2.5 s, and nothing on the screen reacts meanwhile.
    runner.stepSeconds(1.f);
    runner.tap({400, 45});   // buy the next level
    runner.tap({135, 250});  // solbrand tab
    runner.tap({40, 438});   // back
    EXPECT_EQ(SkillsUpdata::getCurSkillUpdata(), skills);
    EXPECT_EQ(skills->getSelectedSkill(), 1);
    EXPECT_EQ(balance(kItemEmberorbUpdata), 1);
    EXPECT_EQ(balance(kItemGoldCoin), 4800);

    runner.stepSeconds(1.6f);
    ASSERT_NE(stageSelect(), nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->getCurStep(), StepSelectWeaponScene);
}

struct ForgeCase {
    const char* name;
    int gold;
    int writesLeft;  // inventory writes that succeed once the forge is open
    int goldAfter;
    int levelAfter;
};

class GuidedForgeTest : public GuideOutGameLayerTest, public testing::WithParamInterface<ForgeCase> {};

TEST_P(GuidedForgeTest, GuidedForgeChangesGoldAndLevelTogetherAndReturnsToTheMap) {
    const ForgeCase& c = GetParam();
    setFlags(true, true, false, false);
    auto& inventory = failingAfter(1000, c.gold);
    showStageSelect();
    runner.tap({365, 45});  // step 3: the forge button

    WenponUpdata* forge = WenponUpdata::getCurWeaponUpdataScene();
    ASSERT_NE(forge, nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->getCurStep(), StepUpdateWeapon);
    runner.tap({135, 255});  // the voltwing tab does not react under the tutorial
    EXPECT_EQ(forge->getSelectedWeapon(), 0);

    inventory.writesLeft = c.writesLeft;
    runner.tap({625, 220});  // step 4: the forge action button
    EXPECT_EQ(balance(kItemReedfangUpdata), c.levelAfter);
    EXPECT_EQ(balance(kItemGoldCoin), c.goldAfter);
    EXPECT_EQ(forge->getGoldText(), std::to_string(c.goldAfter));  // while the result shows
    EXPECT_EQ(forge->getLevelText(), std::to_string(c.levelAfter + 1));
    profile()->loadUserData();
    EXPECT_TRUE(profile()->getHasGuideWeaponUpdate());

    runner.tap({630, 217});  // a real forge while the result shows: swallowed
    EXPECT_EQ(balance(kItemGoldCoin), c.goldAfter);

    runner.stepSeconds(2.6f);
    ASSERT_NE(stageSelect(), nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->getCurStep(), StepSelectFirstScene);
    engine::SaveErrors::clear();
}

// The inventory never lets a balance go negative, so a player short of 200 keeps his gold.
// The gold and the level are one change: a write failing after the gold was taken (a full
// disk) gives it back, rather than charging for a level that was not given.
INSTANTIATE_TEST_SUITE_P(Gold, GuidedForgeTest,
                         testing::Values(ForgeCase{"Enough", 500, 1000, 300, 1},
                                         ForgeCase{"TooLittle", 150, 1000, 150, 1},
                                         ForgeCase{"LevelWriteFails", 500, 1, 500, 0}),
                         [](const testing::TestParamInfo<ForgeCase>& tp) { return tp.param.name; });

TEST_F(GuideOutGameLayerTest, LastStepMarksTheTutorialDoneAndStartsScene1) {
    setFlags(true, true, true, false);
    showStageSelect();
    runner.tap({155, 280});
    ASSERT_NE(runningBattle(), nullptr);
    EXPECT_EQ(runningBattle()->getGameLevelInfo(), ParamManager::getGameLevel(1, 1));
    profile()->loadUserData();
    EXPECT_TRUE(profile()->getHasGuideDone());
}

TEST_F(GuideOutGameLayerTest, UpgradeStepWithoutItsScreenStillClosesAfterTheDelay) {
    setBalance(kItemGoldCoin, 5000);
    engine::Scene* bare = engine::Scene::create();
    GuideOutGameLayer* g = GuideOutGameLayer::create(StepUpdateSkill);
    ASSERT_NE(g, nullptr);
    bare->addChild(g, GuideOutGameLayer::kZOrder);
    open(bare);

    runner.tap({400, 50});
    EXPECT_TRUE(g->getIsBusy());
    EXPECT_EQ(balance(kItemGoldCoin), 5000);
    EXPECT_FALSE(profile()->getHasGuideSkillUpdate());

    runner.stepSeconds(2.6f);
    EXPECT_EQ(running(), scene);
}

}  // namespace
