// What a landed blow shows: the flash, the damage number, and for a critical blow on an
// enemy the screen flash, the vibration and the hit-stop; and the black flame's bursts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "BattleFixture.h"
#include "engine/armature/Armature.h"
#include "engine/input/Haptics.h"
#include "engine/render/LabelBMFont.h"
#include "profile/UserDataManager.h"
#include "ui/KVArmature.h"

namespace {

// Looks at direct children only and keeps their order in the parent. The result is a separate list
// of borrowed pointers: a caller may remove the nodes while looping over it, but must not use a
// pointer after its node has gone.
template <class T>
std::vector<T*> childrenOf(engine::Node* parent) {
    std::vector<T*> found;
    for (engine::Node* child : parent->getChildren()) {
        if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
    }
    return found;
}

// Each test strikes through the field's own effect calls, then reads what appeared among the
// children of the field or the skill layer. Nothing is stepped unless the test asks, so effects
// can be inspected at the moment they are created.
class HitFeedbackTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        startLevel(1, 2);
        enemy = field()->getEnemies()->objectAtIndex(0);
        engine::Haptics::setRumble([this](int ms) { vibrations.push_back(ms); });
    }
    void TearDown() override {
        // The callback writes to this fixture's vibrations, so it is dropped before the fixture
        // goes.
        engine::Haptics::setRumble({});
        BattleTest::TearDown();
    }
    std::string movementOf(KVArmature* effect) const {
        return effect->getArmature()->getAnimation()->getCurrentMovementID();
    }

    Enemy* enemy = nullptr;
    std::vector<int> vibrations;
};

TEST_F(HitFeedbackTest, OrdinaryBlowShowsASmallNumberAndNoShake) {
    field()->showHitEffect(enemy, false, 12.9f);
    auto labels = childrenOf<engine::LabelBMFont>(field());
    ASSERT_EQ(labels.size(), 1u);
    // The fraction is cut off, not rounded: 12.9 shows as 12.
    EXPECT_EQ(labels[0]->getString(), "-12");
    EXPECT_FLOAT_EQ(labels[0]->getScale(), 0.5f);
    EXPECT_EQ(labels[0]->getZOrder(), enemy->getZOrder() + 1);
    EXPECT_FALSE(field()->getPause());
    EXPECT_TRUE(vibrations.empty());
    auto flashes = childrenOf<KVArmature>(field());
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(movementOf(flashes[0]), "general-hit");
    EXPECT_EQ(flashes[0]->getZOrder(), enemy->getZOrder() + 1);
}

// The minus sign is part of the text, so zero shows as "-0", and so do negative damage and NaN.
// Huge and infinite values stop at 999999; in C++, converting a float that does not fit an int is
// undefined, so the limit has to apply before any such conversion.
TEST_F(HitFeedbackTest, ANumberIsWholePointsWithinItsRangeWhateverTheDamage) {
    struct Case {
        float damage;
        const char* shown;
    } cases[] = {
        {12.9f, "-12"}, {0.f, "-0"}, {-5.f, "-0"}, {std::nanf(""), "-0"},
        {1e20f, "-999999"}, {std::numeric_limits<float>::infinity(), "-999999"},
    };
    for (const Case& c : cases) {
        field()->showHitEffect(enemy, false, c.damage);
        auto labels = childrenOf<engine::LabelBMFont>(field());
        ASSERT_FALSE(labels.empty());
        // No time passes between the cases, so earlier numbers are still on the field and the
        // newest is the last child.
        EXPECT_EQ(labels.back()->getString(), c.shown) << c.damage;
    }
}

TEST_F(HitFeedbackTest, CriticalBlowFreezesShakesVibratesAndShowsABigRedNumber) {
    field()->showHitEffect(enemy, true, 57.f);
    auto labels = childrenOf<engine::LabelBMFont>(field());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "-57");
    EXPECT_FLOAT_EQ(labels[0]->getScale(), 1.f);
    EXPECT_EQ(labels[0]->getColor(), engine::Color3B(255, 30, 30));
    EXPECT_TRUE(field()->isPausedBy(PauseOwner::HitStop));
    EXPECT_EQ(vibrations, std::vector<int>{100});
    // The screen flash is looked for on the skill layer and not on the field, and it sits at the
    // centre of the 800 × 480 screen.
    auto screenFlash = childrenOf<KVArmature>(runningBattle()->getSkillLayer());
    ASSERT_EQ(screenFlash.size(), 1u);
    EXPECT_EQ(screenFlash[0]->getPosition(), engine::Vec2(400.f, 240.f));
    EXPECT_EQ(movementOf(childrenOf<KVArmature>(field()).at(0)), "crit-hit");

    const engine::Vec2 heroAt = hero()->getPosition();
    // The stick is pushed right while the battle is held, so an unchanged position shows the
    // freeze at work and not a lack of input.
    field()->RockerHoldingDirection(nullptr, {1.f, 0.f});
    runner.step(10);
    EXPECT_EQ(hero()->getPosition(), heroAt) << "the hit-stop holds the hero";
    // 25 steps in all, about 0.42 s, by which time no owner may still hold the battle.
    runner.step(15);
    EXPECT_FALSE(field()->getPause());
}

TEST_F(HitFeedbackTest, BlowOnTheHeroOnlyFlashes) {
    // The blow is passed as critical on purpose: on the hero even that gives the general flash,
    // with no number, vibration or pause.
    field()->showHitEffect(hero(), true, 80.f);
    EXPECT_TRUE(childrenOf<engine::LabelBMFont>(field()).empty());
    EXPECT_FALSE(field()->getPause());
    EXPECT_TRUE(vibrations.empty());
    auto flashes = childrenOf<KVArmature>(field());
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(movementOf(flashes[0]), "general-hit");
}

TEST_F(HitFeedbackTest, NumbersRiseFadeAndLeave) {
    field()->showHitEffect(enemy, false, 30.f);
    engine::LabelBMFont* label = childrenOf<engine::LabelBMFont>(field()).at(0);
    EXPECT_EQ(label->getPositionY(), enemy->getPositionY() + 50.f);
    runner.stepSeconds(0.3f);
    EXPECT_NEAR(label->getPositionY(), enemy->getPositionY() + 100.f, 0.5f);
    // After 0.7 s in all the number has been removed from the field, so label must not be used
    // from here on.
    runner.stepSeconds(0.4f);
    EXPECT_TRUE(childrenOf<engine::LabelBMFont>(field()).empty());
}

// A blow on a group of enemies standing close together (the black flame, a sweep) shows
// one number per enemy, none printed over another; numbers over enemies far apart stay
// over their own enemy.
TEST_F(HitFeedbackTest, NumbersOverAGroupOfEnemiesDoNotCoverEachOther) {
    struct Case {
        const char* what;
        float apart;  // between neighbours, in points
        bool critical;
    };
    const Case cases[] = {{"a tight group", 6.f, false}, {"one spot", 0.f, false}, {"critical blows", 10.f, true},
                          {"far apart", 300.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Vec2 at = enemy->getPosition();
        // One enemy stands in for four: it is moved and struck again with no step between, so all
        // four numbers exist at once. At 6 points apart the blows land at offsets 0, 6, 12 and 18.
        for (int i = 0; i < 4; ++i) {
            enemy->setPosition(at + engine::Vec2(c.apart * float(i), 0.f));
            field()->showHitEffect(enemy, c.critical, 11.f);
        }
        enemy->setPosition(at);
        auto labels = childrenOf<engine::LabelBMFont>(field());
        ASSERT_EQ(labels.size(), 4u);
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->getString(), "-11");
            // Starting at i + 1 compares each pair once, six pairs for four numbers, and never a
            // number with itself.
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i]->getBoundingBox().intersectsRect(labels[j]->getBoundingBox())) << i << " " << j;
        }
        // With 300 points between neighbours nothing needs to make room, so each number keeps the
        // usual height of 50 above its enemy.
        if (c.apart >= 300.f) {
            for (auto* label : labels) EXPECT_FLOAT_EQ(label->getPositionY(), at.y + 50.f);
        }
        runner.stepSeconds(0.7f);  // they rise and leave as a single number does
        EXPECT_TRUE(childrenOf<engine::LabelBMFont>(field()).empty());
        // Released in each case, including those whose blows were not critical, so the next case
        // starts without a hit-stop.
        field()->holdPause(PauseOwner::HitStop, false);
    }
}

TEST_F(HitFeedbackTest, FlashesRemoveThemselvesWhenPlayed) {
    field()->showBoodEffect(enemy);
    auto splash = childrenOf<KVArmature>(field());
    ASSERT_EQ(splash.size(), 1u);
    EXPECT_EQ(movementOf(splash[0]), "blood3");
    // Five seconds is a generous limit, not the length of the splash; the test only asks that it
    // has gone by then.
    runner.stepSeconds(5.f);
    EXPECT_TRUE(childrenOf<KVArmature>(field()).empty());
}

TEST_F(HitFeedbackTest, BlackFlameBurstsCoverTheScreenAndFollowTheUpgrade) {
    struct Case {
        int upgrade;
        const char* movement;
    } cases[] = {{0, "blackfire"}, {1, "blackfire"}, {2, "drag"}, {4, "drag"}};
    // Scrolling the field by 1000 separates field points from screen points. A burst placed at
    // plain screen coordinates would then show 1000 points too far left and fail the checks below.
    field()->setPosition(-1000.f, 0.f);
    for (const Case& c : cases) {
        // The whole stock is taken first, so the count given next is the exact upgrade and does
        // not add to the previous case. Cases 1 and 2 sit on either side of the change of
        // movement.
        inventory->takeVirtualItem(kItemSolbrandUpdata, profile()->getItemSolbrandUpdata());
        if (c.upgrade > 0) inventory->giveItem(kItemSolbrandUpdata, c.upgrade);
        // Bursts from the previous case would otherwise be counted among the five.
        for (KVArmature* old : childrenOf<KVArmature>(field())) old->removeFromParent();
        field()->releaseSolbrandSkill();
        auto bursts = childrenOf<KVArmature>(field());
        ASSERT_EQ(bursts.size(), 5u);
        for (KVArmature* b : bursts) {
            EXPECT_EQ(movementOf(b), c.movement) << "upgrade " << c.upgrade;
            // Screen points turned into field points: all on the visible 800 × 480.
            const engine::Vec2 onScreen = b->getPosition() + field()->getPosition();
            EXPECT_GE(onScreen.x, 0.f);
            EXPECT_LE(onScreen.x, 800.f);
            EXPECT_GE(onScreen.y, 0.f);
            EXPECT_LE(onScreen.y, 480.f);
        }
    }
}

}  // namespace
