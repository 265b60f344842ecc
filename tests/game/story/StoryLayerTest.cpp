// Story dialogues read like a player reads them: taps inside the panel, frames stepped.
#include "story/StoryLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ResMgr.h"
#include "battle/GameLayer.h"
#include "data/ParamManager.h"
#include "engine/input/Menu.h"
#include "engine/platform/Platform.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;

// This is the middle of the area that takes taps. The cases further down accept x from 170 to 670
// and y from 0 to 200, with the edges included.
constexpr Vec2 kInsidePanel{420.f, 100.f};

std::string text(const std::string& key) { return ResMgr::getInstance()->getString(key); }

class StoryLayerTest : public EngineTest {
protected:
    // The decoder and the asset root are set before the plist is read, because loading the frames
    // depends on both. The field joins the scene last, once its level is known.
    void SetUp() override {
        EngineTest::SetUp();
        engine::installImageDecoder();
        engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
        ResMgr::purgeResMgr();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/gamescene.plist");
        field = new GameLayer();
        // The qualified name calls the engine Layer's init directly, without virtual dispatch, so
        // an init belonging to GameLayer itself does not run here.
        field->engine::Layer::init();
        field->autorelease();
        // The level decides which text a story position stands for, so it has to be set before
        // open() runs. The tutorial test replaces it with level (0, 1) for that reason.
        field->setLevelInfo(ParamManager::getGameLevel(1, 1));
        scene->addChild(field, 1);
    }

    // Opens a story the way the battle does: the story's pause first, then the layer.
    void open(int startPos, int count) {
        field->holdPause(PauseOwner::Story, true);
        story = StoryLayer::nodeWithTheGame(field, startPos, count, 0);
        ASSERT_NE(story.get(), nullptr);
        scene->addChild(story.get(), 5);
        runner.step(1);
    }

    // A closed story has no parent. The question can still be asked after closing because the
    // fixture's RefPtr keeps the layer alive.
    bool storyShown() const { return story->getParent() != nullptr; }
    std::string shownText() const { return story->getTextLabel()->getString(); }

    GameLayer* field = nullptr;
    engine::RefPtr<StoryLayer> story;  // kept to look at after it has gone
};

TEST_F(StoryLayerTest, ThreeLinesTakeThreeTapsAndTheLastResumesTheBattle) {
    // Positions count from 0 while the text keys count from 1, so positions 0 to 2 show talk-1 to
    // talk-3. The first line is up before any tap, which leaves two taps to move on and a third to
    // close.
    open(0, 3);
    EXPECT_EQ(shownText(), text("talk-1-1-open"));
    runner.tap(kInsidePanel);
    EXPECT_EQ(shownText(), text("talk-2-1-open"));
    runner.tap(kInsidePanel);
    EXPECT_EQ(shownText(), text("talk-3-1-open"));
    // The pause has to last while the final line is still being read; only the tap that closes the
    // story gives it back.
    EXPECT_TRUE(field->getPause());

    runner.tap(kInsidePanel);
    EXPECT_FALSE(storyShown());
    EXPECT_FALSE(field->getPause());
}

TEST_F(StoryLayerTest, OnlyTapsInsideThePanelAreaAdvanceAndNoneReachesTheControlsBelow) {
    // A menu over the whole screen stands for the HUD's buttons and the joystick.
    int controlTaps = 0;
    engine::MenuItem* everywhere = engine::MenuItem::create([&](engine::Ref*) { ++controlTaps; });
    everywhere->setAnchorPoint({0.f, 0.f});
    everywhere->setContentSize({800.f, 480.f});
    // The menu lies at 3 and the story at 5, so a tap the story let through would land on this
    // item and raise the counter.
    scene->addChild(engine::Menu::create({everywhere}), 3);
    // Twenty lines are far more than the three advancing taps below use up, so the story cannot
    // close by running out of text.
    open(10, 20);

    // The first three points lie one unit beyond the left, right and top edges, and the next two
    // are far outside. The last three are two opposite corners and the centre.
    struct Case {
        Vec2 at;
        bool advances;
    } cases[] = {
        {{169.f, 100.f}, false}, {{671.f, 100.f}, false}, {{420.f, 201.f}, false},
        {{750.f, 60.f}, false},  {{60.f, 430.f}, false},
        {{170.f, 0.f}, true},    {{670.f, 200.f}, true},  {{420.f, 100.f}, true},
    };
    for (const Case& c : cases) {
        // The count is read anew for each point because earlier hits have already raised it, and a
        // miss must leave it as it was.
        const int before = story->getShown();
        runner.tap(c.at);
        EXPECT_EQ(story->getShown(), before + (c.advances ? 1 : 0)) << c.at.x << "," << c.at.y;
    }
    EXPECT_EQ(controlTaps, 0);
    EXPECT_TRUE(storyShown());
}

TEST_F(StoryLayerTest, ClosingReleasesOnlyTheStorysOwnPause) {
    // Each owner holds its own pause, and getPause() stays true while another owner still holds
    // one. Closing the story therefore clears the Story hold but leaves the battle paused by the
    // Dialog hold.
    field->holdPause(PauseOwner::Dialog, true);
    open(0, 1);
    runner.tap(kInsidePanel);
    EXPECT_FALSE(storyShown());
    EXPECT_FALSE(field->isPausedBy(PauseOwner::Story));
    EXPECT_TRUE(field->getPause());
}

TEST_F(StoryLayerTest, TheHeroSpeaksFromTheLeftEveryoneElseFromTheRight) {
    // Scene 2 level 1 opens with the hero and Serkath taking turns (items 6 to 9).
    open(6, 4);
    for (int item = 6; item <= 9; ++item) {
        // The expected portrait and text come from the parameter table, so only the item range and
        // the hero's frame name are fixed here.
        const _StoryInfo* line = ParamManager::getStoryItem(item);
        const bool hero = std::string(line->portrait) == "dialog_role_kaelun.png";
        engine::Sprite* portrait = story->getPortraitSprite();
        EXPECT_EQ(portrait->getPosition(), hero ? Vec2(0.f, 0.f) : Vec2(550.f, 0.f)) << "item " << item;
        EXPECT_TRUE(portrait->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(line->portrait)))
            << "item " << item;
        EXPECT_EQ(shownText(), text(line->textKey));
        // Each tap moves on to the next item, and the fourth, made on item 9, closes the story.
        runner.tap(kInsidePanel);
    }
    EXPECT_FALSE(storyShown());
}

TEST_F(StoryLayerTest, TutorialStageShowsTheHeroWithTheGuideTextOfTheNextStep) {
    field->setLevelInfo(ParamManager::getGameLevel(0, 1));
    open(3, 1);
    // Position 3 gives guideInfo4, as the guide keys also count from 1.
    EXPECT_EQ(shownText(), text("guideInfo4"));
    EXPECT_EQ(story->getPortraitSprite()->getPosition(), Vec2(0.f, 0.f));
    EXPECT_TRUE(story->getPortraitSprite()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance().spriteFrameByName("dialog_role_kaelun.png")));
}

TEST_F(StoryLayerTest, ACountOfZeroStillShowsOneLineAndClosesAtTheFirstTap) {
    // The line at the start position is shown whatever the count says, so 0 behaves like 1.
    // Position 5 is the sixth line, hence talk-6.
    open(5, 0);
    EXPECT_EQ(shownText(), text("talk-6-3-end"));
    runner.tap(kInsidePanel);
    EXPECT_FALSE(storyShown());
    EXPECT_FALSE(field->getPause());
}

}  // namespace
