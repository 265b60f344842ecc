// The campaign map: which markers a profile opens, what a tap starts, the tutorial
// hand-off and the way back.
#include "screens/SelectScene.h"

#include <cmath>

#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/screens/FrontEndFixture.h"
#include "screens/MainMenuScene.h"
#include "story/GuideOutGameLayer.h"
#include "ui/KVButton.h"

namespace {

using State = SelectScene::MarkerState;

// Most tests prepare the profile first and open the map afterwards, since markers and tutorial
// follow the flags and scene numbers found there. The hand-off test instead changes flags while
// the map is open and relies on it looking again when it comes back to the top.
class SelectSceneTest : public FrontEndTest {
protected:
    SelectScene* openMap() {
        show(SelectScene::scene());
        return running<SelectScene>();
    }
    // A profile past every tutorial step: nothing covers the map.
    static void finishTutorials() {
        // These setters act on the shared profile and nothing is saved here, so the map has to
        // take the flags from memory.
        profile()->setHasGuidePlay(true);
        profile()->setHasGuideSkillUpdate(true);
        profile()->setHasGuideWeaponUpdate(true);
        profile()->setHasGuideDone(true);
    }
    // Each state has a frame of its own, so comparing frames is enough to tell the three apart.
    // The return after the switch is reached only by a value outside the enumeration.
    static const char* frameOf(State s) {
        switch (s) {
            case State::Locked: return "nopass_position.png";
            case State::Current: return "now_position.png";
            case State::Open: return "pass_position.png";
        }
        return "";
    }
    // What the player sees of marker `id` after the pulse has had time to swell.
    static void expectMarker(SelectScene* map, int id, State state) {
        // A failed ASSERT leaves this helper but not the calling test, so the loop goes on and
        // reports the remaining markers too; the scene number in each message tells them apart.
        KVButton* marker = map->getMarker(id);
        ASSERT_NE(marker, nullptr) << "scene " << id;
        auto* picture = dynamic_cast<engine::Sprite*>(marker->getNormalImage());
        EXPECT_TRUE(picture->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(frameOf(state))))
            << "scene " << id;
        EXPECT_EQ(marker->isEnabled(), state != State::Locked) << "scene " << id;
        // Only the current marker pulses, so the others must stay at or below 1.1. The check holds
        // only once the map has run for a moment, which is why callers step 0.2 s first.
        EXPECT_EQ(marker->getScale() > 1.1f, state == State::Current) << "scene " << id;
    }
};

// The lock is decided before the last scene is looked at: an id above the unlocked one is Locked,
// otherwise the last scene is Current and the rest are Open. With 5 unlocked, id 7 is Locked even
// though it is also the last scene.
TEST(SelectSceneRules, MarkerStateByUnlockedAndLastScene) {
    struct Case {
        int id, unlock, last;
        State state;
    } cases[] = {
        {0, 1, 0, State::Current}, {1, 1, 0, State::Open},    {2, 1, 0, State::Locked},
        {15, 15, 4, State::Open},  {4, 15, 4, State::Current}, {15, 15, 15, State::Current},
        {7, 5, 7, State::Locked},  // a last scene beyond the unlocked one stays locked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectScene::markerState(c.id, c.unlock, c.last), c.state)
            << c.id << " U=" << c.unlock << " C=" << c.last;
    }
}

// The first flag still false, in the order played, skill, weapon, done, decides the step: 0, 1, 3
// or 5. Later flags do not count, so a profile that has not played gets step 0 even with the other
// three set.
TEST(SelectSceneRules, TutorialStepDueFollowsTheFlagsInOrder) {
    testing_support::TempDir dir;
    engine::SettingsStore store(dir.path());
    engine::MemoryInventory goods;
    struct Case {
        bool played, skill, weapon, done;
        int step;
    } cases[] = {
        {false, false, false, false, 0}, {false, true, true, true, 0}, {true, false, false, false, 1},
        {true, false, true, true, 1},    {true, true, false, false, 3}, {true, true, true, false, 5},
        {true, true, true, true, SelectScene::kNoTutorial},
    };
    for (const Case& c : cases) {
        // A new manager for each case keeps flags from leaking between cases, and its own store
        // and inventory leave the shared profile untouched. Both are declared outside the loop
        // because the manager is given pointers to them.
        UserDataManager p(&store, &goods);
        p.setHasGuidePlay(c.played);
        p.setHasGuideSkillUpdate(c.skill);
        p.setHasGuideWeaponUpdate(c.weapon);
        p.setHasGuideDone(c.done);
        EXPECT_EQ(SelectScene::tutorialStepDue(p), c.step) << c.played << c.skill << c.weapon << c.done;
    }
}

TEST_F(SelectSceneTest, FreshProfileOpensTheTutorialAndTheFirstSceneOnly) {
    SelectScene* map = openMap();
    ASSERT_NE(map, nullptr);
    runner.stepSeconds(0.2f);
    // A fresh profile has scene 1 unlocked and scene 0 as its last scene, so 0 pulses, 1 is open
    // and everything from 2 up is locked.
    for (int id = 0; id < SelectScene::kSceneCount; ++id)
        expectMarker(map, id, id == 0 ? State::Current : id == 1 ? State::Open : State::Locked);
    auto* guide = dynamic_cast<GuideOutGameLayer*>(map->getChildByTag(SelectScene::kTutorialTag));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getCurStep(), StepSelectGuideScene);
    EXPECT_EQ(guide->getZOrder(), SelectScene::kTutorialZ);
}

// With 15 unlocked no marker is locked, and with 9 as the last scene just that one pulses. The
// tutorials are finished first so that no guide layer is added.
TEST_F(SelectSceneTest, EveryMarkerOpensOnceAllAreUnlockedAndOnlyTheLastPulses) {
    profile()->setUnlockSceneID(15);
    profile()->setLastSceneID(9);
    finishTutorials();
    SelectScene* map = openMap();
    runner.stepSeconds(0.2f);
    for (int id = 0; id < SelectScene::kSceneCount; ++id) expectMarker(map, id, id == 9 ? State::Current : State::Open);
    EXPECT_EQ(map->getChildByTag(SelectScene::kTutorialTag), nullptr);
}

TEST_F(SelectSceneTest, LockedMarkersIgnoreTapsAndOpenOnesStartTheScenesFirstLevel) {
    finishTutorials();
    SelectScene* map = openMap();
    runner.tap({150.f, 180.f});  // scene 2, locked
    // Comparing with the same map pointer also catches a tap that would have replaced the map by a
    // new one.
    EXPECT_EQ(running<SelectScene>(), map);

    runner.tap({155.f, 280.f});  // scene 1
    auto* battle = dynamic_cast<GameScene*>(director()->getRunningScene());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getGameLevelInfo(), ParamManager::getGameLevel(1, 1));
}

// Each upgrade screen pops back to the map, which then shows the next step: 1, 3, 5, none.
TEST_F(SelectSceneTest, ReturningFromAPushedScreenHandsOffTheNextStep) {
    profile()->setHasGuidePlay(true);
    SelectScene* map = openMap();
    struct Case {
        // A pointer to the setter lets each round of the loop raise a different flag.
        void (UserDataManager::*flagDone)(bool);
        int nextStep;
    } chain[] = {
        {&UserDataManager::setHasGuideSkillUpdate, StepSelectWeaponScene},
        {&UserDataManager::setHasGuideWeaponUpdate, StepSelectFirstScene},
        {&UserDataManager::setHasGuideDone, SelectScene::kNoTutorial},
    };
    // Reads the step from the guide layer among the map's children, or kNoTutorial when there is
    // none. The count makes sure the layer of the previous step is gone, not merely covered by the
    // new one.
    auto shownStep = [&] {
        int guides = 0;
        int step = SelectScene::kNoTutorial;
        for (engine::Node* child : map->getChildren()) {
            if (auto* g = dynamic_cast<GuideOutGameLayer*>(child)) {
                ++guides;
                step = g->getCurStep();
            }
        }
        EXPECT_LE(guides, 1);
        return step;
    };
    EXPECT_EQ(shownStep(), StepSelectSkillScene);
    for (const Case& c : chain) {
        (profile()->*c.flagDone)(true);
        // An empty scene takes the place of the upgrade screen: the flag is already set, so the
        // map can learn of it only by being entered again. Each push and pop is given one frame to
        // take effect.
        director()->pushScene(engine::Scene::create());
        runner.step(1);
        director()->popScene();
        runner.step(1);
        // The same pointer shows that the map was kept below and not built anew, so the new step
        // comes from its return.
        ASSERT_EQ(running<SelectScene>(), map);
        EXPECT_EQ(shownStep(), c.nextStep);
    }
}

// The guide layer lies over the map, but the back key must still reach it; otherwise a new player
// could not leave before doing the tutorial step.
TEST_F(SelectSceneTest, BackGoesToTheMainMenuEvenUnderTheTutorial) {
    openMap();  // a fresh profile: the tutorial's first step covers the map
    runner.pressBack();
    runner.step(1);
    EXPECT_NE(running<MainMenuScene>(), nullptr);
}

}  // namespace
