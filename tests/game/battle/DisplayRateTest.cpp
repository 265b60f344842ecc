// A battle shown on displays of 30, 60, 120 and 144 Hz through the application loop:
// after the same game time the per-step rules (the stick's ease, a projectile's spin,
// the walk, the clock) have reached exactly the same state on every display.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "actors/Player.h"
#include "actors/SingleBullet.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/core/Director.h"
#include "engine/core/GameClock.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/TextureCache.h"
#include "hud/HudLayer.h"
#include "hud/KVRocker.h"
#include "profile/UserDataManager.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;

// Level 1-2 opens without a story, so the battle runs from its first step.
constexpr int kScene = 1, kLevel = 2;
const Vec2 kStickPush{96.f + 50.f, 97.f};  // half a radius right of the HUD stick's centre
constexpr uint64_t kPressStep = 10, kFireStep = 20, kReleaseStep = 95, kLookStep = 100;

struct BattleApp : engine::Application {
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize({800, 480});
        director->setAnimationInterval(1.0 / 60.0);
        scene = GameScene::scene(ParamManager::getGameLevel(kScene, kLevel));
        director->runWithScene(scene);
        return scene != nullptr;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    GameScene* scene = nullptr;
};

struct Seen {
    Vec2 ball;
    float spin = 0.f;
    Vec2 projectile;
    Vec2 hero;
    double clockMs = 0.0;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << "ball " << s.ball.x << "," << s.ball.y << " spin " << s.spin << " projectile " << s.projectile.x
               << " hero " << s.hero.x << "," << s.hero.y << " clock " << s.clockMs;
}

// The ball is the stick's child above its background.
Vec2 ballOf(KVRocker* rocker) {
    for (engine::Node* child : rocker->getChildren())
        if (child->getZOrder() == 1) return child->getPosition();
    return {};
}

// A projectile of the hero's own, spinning, aimed at no one.
SingleBullet* fireSpinning(GameLayer* game) {
    _bulletParam param;
    param.damage = 1;
    param.speed = 90;
    param.name = "falwoodshangren_kuwu.png";
    param.type = BULLET_TYPE_SPRITE;
    param.startPosition = game->getHero()->getPosition() + Vec2(0, 40);
    SingleBullet* bullet = SingleBullet::nodeWithTheGame(game, game->getHero(), nullptr, param);
    if (bullet) bullet->setRotate(true);
    return bullet;
}

struct Shown {
    std::optional<Seen> seen;
    Vec2 heroAtPress;
    engine::FrameStats stats;
};

// Plays the battle to kLookStep on a display of `hz`; a player holds the stick meanwhile.
Shown showAt(double hz) {
    testing_support::TempDir data;
    engine::Director::destroyInstance();
    engine::GameClock::reset();
    testing_support::useGameAssets(data.path());
    UserDataManager::sharedUserDataManager()->loadUserData();
    engine::Random::lockSeed(424242);

    BattleApp app;
    engine::RefPtr<SingleBullet> bullet;
    Shown shown;
    engine::RunOptions o;
    o.headless = true;
    o.frames = kLookStep;
    o.headlessFrameSeconds = 1.0 / hz;
    o.beforeStep = [&](uint64_t step) {
        auto& touches = engine::Director::getInstance()->getTouchDispatcher();
        GameLayer* game = app.scene->getGameLayer();
        if (step == kPressStep) {
            shown.heroAtPress = game->getHero()->getPosition();
            touches.touchDown(0, kStickPush);
        }
        if (step == kFireStep) bullet = fireSpinning(game);
        if (step == kReleaseStep) touches.touchUp(0, kStickPush);
        if (step == kLookStep && bullet) {
            shown.seen = Seen{ballOf(game->getHud()->getRocker()), bullet->getChildren().front()->getRotation(),
                              bullet->getPosition(), game->getHero()->getPosition(), engine::GameClock::nowMs()};
        }
    };
    EXPECT_EQ(engine::runApplication(app, o), 0) << hz << " Hz";
    shown.stats = engine::lastRunFrameStats();
    bullet = nullptr;
    engine::Director::destroyInstance();
    engine::TextureCache::purge();
    engine::Random::unlock();
    return shown;
}

}  // namespace

TEST(DisplayRateTest, EveryDisplayRateReachesTheSameBattleAfterTheSameGameTime) {
    const Shown reference = showAt(60);
    ASSERT_TRUE(reference.seen);
    // The reference itself shows the rules at work: the ball eased back most of the way,
    // the projectile spun once a step, the hero walked right.
    EXPECT_LT(reference.seen->ball.x, kStickPush.x);
    EXPECT_GT(reference.seen->ball.x, 96.f);
    EXPECT_FLOAT_EQ(std::fmod(reference.seen->spin, 360.f), std::fmod(-20.f * (kLookStep - kFireStep), 360.f));
    EXPECT_GT(reference.seen->hero.x, reference.heroAtPress.x + 50.f);
    EXPECT_EQ(reference.stats.frames, kLookStep);

    struct Case { double hz; uint64_t displayed; };
    for (const Case c : {Case{30, kLookStep / 2}, Case{120, kLookStep * 2}, Case{144, kLookStep * 144 / 60}}) {
        const Shown shown = showAt(c.hz);
        ASSERT_TRUE(shown.seen) << c.hz << " Hz";
        EXPECT_EQ(*shown.seen, *reference.seen) << c.hz << " Hz";
        EXPECT_EQ(shown.stats.frames, kLookStep) << c.hz << " Hz";
        EXPECT_NEAR(static_cast<double>(shown.stats.displayedFrames), static_cast<double>(c.displayed), 1.0)
            << c.hz << " Hz shows its own number of frames for the same steps";
    }
}
