// Winning a level shows: one "stage clear" banner per cleared level (never during the
// fight, never again on the following frames), with the level's knock-outs on it, and a
// pointer at the door; the battle neither pauses nor stops taking input meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "app/ResMgr.h"
#include "battle/StageClearBanner.h"
#include "engine/armature/Armature.h"
#include "engine/render/LabelTTF.h"
#include "hud/HudLayer.h"

namespace {

// Plays levels up to the last kill and watches the HUD's children for the banner that follows. The
// banner is looked up by type on each call, because it comes and goes as frames run, and counting
// compares the sets of two successive frames. A story may open along the way, so the tests read it
// before they expect the banner. Levels change by putting the hero at the door and stepping, and
// knock-outs come from one huge blow.
class StageClearBannerTest : public BattleTest {
protected:
    // Gives null when no banner is up. The result should not be kept over many frames, as the
    // banner leaves by itself.
    StageClearBanner* banner() const {
        for (engine::Node* child : field()->getHud()->getChildren())
            if (auto* b = dynamic_cast<StageClearBanner*>(child)) return b;
        return nullptr;
    }
    std::set<engine::Node*> banners() const {
        std::set<engine::Node*> out;
        for (engine::Node* child : field()->getHud()->getChildren())
            if (dynamic_cast<StageClearBanner*>(child)) out.insert(child);
        return out;
    }
    // Counts the banners seen from now over `frames` frames: those on screen already, and
    // each that appears later.
    int bannersOver(int frames) {
        std::set<engine::Node*> onScreen = banners();
        int shown = static_cast<int>(onScreen.size());
        // The field is asked for again on each round, so the count ends early if no battle is
        // left.
        for (int f = 0; f < frames && field(); ++f) {
            readStoryIfShown();
            runner.step(1);
            const std::set<engine::Node*> now = banners();
            // Only a node missing from the previous frame's set counts, so a banner that stays up
            // is counted once: the sets {}, {a}, {a}, {} add 0, 1, 0, 0.
            for (engine::Node* b : now) shown += onScreen.count(b) ? 0 : 1;
            onScreen = now;
        }
        return shown;
    }
    static std::vector<std::string> lines(engine::Node* n) {
        std::vector<std::string> out;
        for (engine::Node* child : n->getChildren())
            if (auto* l = dynamic_cast<engine::LabelTTF*>(child)) out.push_back(l->getString());
        return out;
    }
    void knockOutTheHero() {
        // The state must be read before the next frame, because that frame already has the hero
        // idle again. A failed ASSERT leaves only this helper, and the calling test goes on.
        hero()->hurtWithDamage(0, 1e9f, false, true, 2);
        ASSERT_EQ(hero()->getActionState(), ActionStateKnockedOut);
        runner.step(1);
        ASSERT_EQ(hero()->getActionState(), ActionStateIdle) << "the hero still rises in the same frame";
    }
};

TEST_F(StageClearBannerTest, ComesExactlyOncePerClearedLevel) {
    startLevel(1, 1);
    readStoryIfShown();
    EXPECT_EQ(bannersOver(30), 0) << "no banner while enemies stand";
    clearLevel();
    ASSERT_EQ(field()->getTotalAliveEnemy(), 0);
    // Two and a half times the banner's showing time, in frames at 60 per second: room for it to
    // come and go, and for a wrong second one to be noticed.
    const int frames = static_cast<int>(StageClearBanner::kShownSeconds * 60.f * 2.5f);
    EXPECT_EQ(bannersOver(frames), 1);
    EXPECT_EQ(banner(), nullptr) << "it goes by itself";
    EXPECT_TRUE(field()->getStageClearShown());

    // The next level has its own.
    hero()->setPosition(field()->getDoor()->getPosition());
    runner.step(2);
    ASSERT_EQ(runningBattle()->getGameLevelInfo(), ParamManager::getGameLevel(1, 2));
    // The flag was true on the level just left; it has to be false here for this level to show its
    // own banner.
    EXPECT_FALSE(field()->getStageClearShown());
    readStoryIfShown();
    clearLevel();
    EXPECT_EQ(bannersOver(frames), 1);
}

TEST_F(StageClearBannerTest, NeitherPausesNorHoldsTheHeroAndPointsAtTheDoor) {
    startLevel(1, 1);
    readStoryIfShown();
    clearLevel();
    runner.step(1);
    // A story that opens after the last kill is read between the two steps, so that the second one
    // can bring the banner.
    readStoryIfShown();
    runner.step(1);
    ASSERT_NE(banner(), nullptr);
    EXPECT_FALSE(field()->getPause());
    // A pointer hangs over the door.
    const engine::Vec2 door = field()->getDoor()->getPosition();
    // The pointer is known by its place alone: a sprite with exactly the door's x and a greater y.
    bool pointer = false;
    for (engine::Node* child : field()->getChildren())
        pointer |= dynamic_cast<engine::Sprite*>(child) && child->getPositionX() == door.x && child->getPositionY() > door.y;
    EXPECT_TRUE(pointer);
    // The hero walks to the door while the banner shows, and leaves.
    hero()->setPosition(door);
    runner.step(2);
    EXPECT_EQ(runningBattle()->getGameLevelInfo(), ParamManager::getGameLevel(1, 2));
}

TEST_F(StageClearBannerTest, ShowsTheLevelsKnockOuts) {
    // Zero is tried as well as two, so the knock-out line has to appear on a level without any.
    for (int knockouts : {0, 2}) {
        SCOPED_TRACE(testing::Message() << knockouts << " knock-outs");
        startLevel(1, 2);
        readStoryIfShown();
        // Each call ends with the hero back on his feet, so two calls make two separate
        // knock-outs.
        for (int k = 0; k < knockouts; ++k) knockOutTheHero();
        EXPECT_EQ(field()->getKnockouts(), knockouts);
        clearLevel();
        runner.step(1);
        readStoryIfShown();
        runner.step(1);
        ASSERT_NE(banner(), nullptr);
        const std::string expected = ResMgr::getInstance()->getString("stage_clear_knockouts") + std::to_string(knockouts);
        const auto texts = lines(banner());
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end());
    }
}

TEST_F(StageClearBannerTest, AKnockOutFlaresARingOnTheHero) {
    startLevel(1, 2);
    readStoryIfShown();
    // The ring is recognised by the child count alone: one more after the helper's frame, and the
    // old number again 1.5 s later.
    const size_t before = hero()->getChildren().size();
    knockOutTheHero();
    EXPECT_EQ(hero()->getChildren().size(), before + 1);
    runner.stepSeconds(1.5f);
    EXPECT_EQ(hero()->getChildren().size(), before) << "the cue is short and removes itself";
}

}  // namespace
