// The boss bar at the top of the battle: shown only while a boss kind stands on the
// field, with the health the fight itself uses, and gone once the boss has fallen.
#include <gtest/gtest.h>

#include "app/ResMgr.h"
#include "game/battle/BattleFixture.h"
#include "hud/BossHealthBar.h"
#include "hud/HudLayer.h"

namespace {

class BossHealthBarTest : public BattleTest {
protected:
    BossHealthBar* bar() const {
        for (engine::Node* child : field()->getHud()->getChildren())
            if (auto* b = dynamic_cast<BossHealthBar*>(child)) return b;
        return nullptr;
    }
    static Enemy* firstOfKind(GameLayer* f, int type) {
        for (Enemy* e : *f->getEnemies())
            if (e->getEnemyParam().type == type) return e;
        return nullptr;
    }
};

TEST_F(BossHealthBarTest, HiddenWhileOnlyCommonFoesStand) {
    startLevel(1, 2);
    readStoryIfShown();
    runner.step(5);
    ASSERT_NE(bar(), nullptr);
    EXPECT_GT(livingEnemies(), 0);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_EQ(bar()->getShownKind(), -1);
}

TEST_F(BossHealthBarTest, FollowsTheBossHealthAndGoesWhenItFalls) {
    startLevel(1, 2);
    readStoryIfShown();
    field()->addEnemyRuvel();
    Enemy* boss = field()->getEnemies()->lastObject();
    runner.step(1);
    ASSERT_TRUE(bar()->isVisible());
    EXPECT_EQ(bar()->getShownKind(), 6);
    EXPECT_EQ(bar()->getPercent(), 100);

    // The bar reads the fight's own figures, whatever changed them.
    for (float share : {0.73f, 0.371f, 0.05f}) {
        boss->setCurHP(boss->getInitHP() * share);
        runner.step(1);
        EXPECT_EQ(bar()->getPercent(), static_cast<int>(share * 100.f)) << share;
    }
    const float before = boss->getCurHP();
    boss->hurtWithDamage(0, boss->getInitHP() * 0.02f, false, true, 0);
    runner.step(1);
    EXPECT_EQ(bar()->getPercent(), static_cast<int>(boss->getCurHP() / boss->getInitHP() * 100.f));
    EXPECT_LE(boss->getCurHP(), before);

    runner.stepSeconds(1.f);  // the hit reaction leaves the boss unhittable until it ends
    strikeDown(boss);
    ASSERT_LT(boss->getLives(), 1);
    runner.step(1);
    EXPECT_FALSE(bar()->isVisible()) << "a boss with no life left is gone from the bar at once";
    EXPECT_EQ(bar()->getShownKind(), -1);
}

TEST_F(BossHealthBarTest, NamesTheBossOfTheLevel) {
    struct Case {
        int scene, level, kind;
    } cases[] = {{8, 1, 5}, {12, 1, 6}, {15, 1, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.scene << "-" << c.level);
        startLevel(c.scene, c.level);
        for (int f = 0; f < 60 * 120 && !firstOfKind(field(), c.kind); ++f) {
            readStoryIfShown();
            // Fell the foes that come before the boss.
            for (const auto& e : field()->getEnemies()->snapshot())
                if (!isBossKind(e->getEnemyParam().type)) strikeDown(e.get());
            runner.step(1);
        }
        ASSERT_NE(firstOfKind(field(), c.kind), nullptr);
        readStoryIfShown();
        runner.step(1);
        EXPECT_TRUE(bar()->isVisible());
        EXPECT_EQ(bar()->getShownKind(), c.kind);
        const std::string name = ResMgr::getInstance()->getString(BossHealthBar::bossNameKey(c.kind));
        EXPECT_NE(name, BossHealthBar::bossNameKey(c.kind)) << "the strings file names the boss";
    }
}

}  // namespace
