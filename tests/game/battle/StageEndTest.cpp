// Leaving a cleared level through its door: the next level, or the stage select with
// the next scene unlocked, or after the last scene the game-completed box.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "app/RunReport.h"
#include "battle/GoldCoin.h"
#include "engine/armature/Armature.h"
#include "screens/MainMenuScene.h"

namespace {

class StageEndTest : public BattleTest {
protected:
    // Clears the level, reads any closing story and walks the hero into the door.
    void clearAndTakeTheDoor() {
        readStoryIfShown();
        clearLevel();
        ASSERT_EQ(field()->getTotalAliveEnemy(), 0);
        runner.step(1);
        readStoryIfShown();
        hero()->setPosition(field()->getDoor()->getPosition());
        runner.step(2);
    }
    int levelsOf(int scene) const { return ParamManager::getGameScene(scene)->levelNum; }
};

TEST_F(StageEndTest, DoorOfAnInnerLevelLoadsTheNextLevel) {
    GameScene* first = startLevel(1, 1);
    const int unlocked = profile()->getUnlockSceneID();
    clearAndTakeTheDoor();
    GameScene* next = runningBattle();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(next->getGameLevelInfo(), ParamManager::getGameLevel(1, 2));
    EXPECT_EQ(profile()->getUnlockSceneID(), unlocked);
}

TEST_F(StageEndTest, DoorOfAScenesLastLevelUnlocksTheNext) {
    struct Case {
        int scene;
        int unlockedBefore;
        int expected;
    } cases[] = {
        {4, 4, 5},
        {4, 9, 9},   // never lowers what is already open
        {14, 3, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " with unlocked " << c.unlockedBefore);
        profile()->setUnlockSceneID(c.unlockedBefore);
        GameScene* battle = startLevel(c.scene, levelsOf(c.scene));
        clearAndTakeTheDoor();
        EXPECT_NE(engine::Director::getInstance()->getRunningScene(), battle) << "the door leads off this battle";
        EXPECT_EQ(profile()->getUnlockSceneID(), c.expected);
        EXPECT_EQ(profile()->getLastSceneID(), c.expected);
    }
}

TEST_F(StageEndTest, TutorialDoorOpensSceneOne) {
    profile()->setUnlockSceneID(0);
    startLevel(0, 1);
    GameLayer* f = field();
    // The tutorial counts its own kills; stand in for its 34.
    const _EnemyConfig* config = ParamManager::getGuideEnemyConfig(0);
    Enemy* dummy = GameLayer::makeNewEnemy(f, *ParamManager::getEnemyBase(config->type), *config);
    while (f->getTotalAliveEnemy() > 0) f->onEnemyKilled(dummy);
    runner.step(1);
    readStoryIfShown();
    hero()->setPosition(f->getDoor()->getPosition());
    runner.step(2);
    EXPECT_GE(profile()->getUnlockSceneID(), 1);
}

TEST_F(StageEndTest, LastSceneShowsOneGameCompletedBoxWhoseOkLeadsToTheMainMenu) {
    RunReport::shared().reset();
    GameScene* battle = startLevel(15, levelsOf(15));
    clearAndTakeTheDoor();
    runner.step(10);
    ASSERT_EQ(runningBattle(), battle) << "the box waits for the player";
    int boxes = 0;
    for (engine::Node* child : battle->getChildren()) boxes += child->getTag() == 256 ? 1 : 0;
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(battle->getChildByTag(256)->getZOrder(), 6);
    EXPECT_TRUE(RunReport::shared().gameCompleted());

    runner.tap({400, 190});  // the box's only button, OK
    runner.step(2);
    engine::Scene* now = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(now, battle);
    ASSERT_FALSE(now->getChildren().empty());
    EXPECT_NE(dynamic_cast<MainMenuScene*>(now->getChildren().front()), nullptr);
}

// Once the campaign is over the level's report is closed: a coin still falling at the
// door is not picked up under the box, so the report's gold is all the gold there is.
TEST_F(StageEndTest, UnderTheGameCompletedBoxNothingMoreIsPickedUp) {
    RunReport::shared().reset();
    GameScene* battle = startLevel(15, levelsOf(15));
    clearAndTakeTheDoor();
    ASSERT_TRUE(RunReport::shared().gameCompleted());
    const int gold = profile()->getGoldCoin();
    GoldCoin* coin = GoldCoin::node(field());
    coin->setPosition(hero()->getPosition());
    field()->addChild(coin);
    field()->getGoldCoin()->addObject(coin);
    runner.step(10);
    ASSERT_EQ(runningBattle(), battle);
    EXPECT_EQ(profile()->getGoldCoin(), gold);
    EXPECT_EQ(RunReport::shared().levels().back().hero.gold, profile()->getGoldCoin());
}

}  // namespace
