// What a frame of the game costs: the battle's update with its actors, drawing a
// battle frame, loading a level's maps, and stepping armatures.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BenchGame.h"
#include "battle/GameLayer.h"
#include "actors/Enemy.h"
#include "actors/Player.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "profile/UserDataManager.h"

namespace {

using bench::kFrame;
using bench::setUpGame;
using bench::startBattle;

// startBattle has already run 60 frames and lifted the pause, so the timed loop measures a battle
// under way. Each iteration advances that same battle by another 1/60 s; the figure is an average
// over changing frames, not one frame repeated.
void BM_BattleUpdate(benchmark::State& state) {
    setUpGame();
    startBattle(static_cast<int>(state.range(0)), 2);
    for (auto _ : state) engine::Director::getInstance()->mainLoop(kFrame, false);
    engine::Director::destroyInstance();
}
// Second levels open without a story: 1-2 fights 4 enemies at a time, 14-2 eight.
BENCHMARK(BM_BattleUpdate)->Arg(1)->Arg(14)->Unit(benchmark::kMicrosecond);

// A battle's update with N enemies on the field (1-2's first kind, added beside its
// own four), the hero standing unhurt among them: the per-enemy cost is the slope from
// one row to the next. Nothing draws, as in a headless campaign.
void BM_EnemyUpdate(benchmark::State& state) {
    setUpGame();
    GameScene* battle = startBattle(1, 2);
    GameLayer* field = battle->getGameLayer();
    Player* hero = field->getHero();
    hero->setInitHP(1e9f);
    hero->setCurHP(1e9f);
    const _EnemyConfig config{};
    const auto wanted = static_cast<unsigned>(state.range(0));
    for (int i = 0; field->getEnemies()->count() < wanted; ++i) {
        Enemy* enemy = GameLayer::makeNewEnemy(field, *ParamManager::getEnemyBase(config.type), config);
        enemy->setPosition(300.f + static_cast<float>((i * 53) % 900), 40.f + static_cast<float>((i * 29) % 120));
        field->getEnemies()->addObject(enemy);
        field->addChild(enemy);
        enemy->idle();
    }
    for (auto _ : state) engine::Director::getInstance()->mainLoop(kFrame, false);
    state.counters["enemies"] = static_cast<double>(field->getEnemies()->count());
    engine::Director::destroyInstance();
}
BENCHMARK(BM_EnemyUpdate)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(96)->Unit(benchmark::kMicrosecond);

// The scene is visited directly and the director's loop stays out of the timing, so what is
// measured is the walk over the nodes and the recording of their draws, with no update in between.
void BM_BattleDrawCalls(benchmark::State& state) {
    setUpGame();
    GameScene* battle = startBattle(14, 2);
    engine::RecordingRenderer renderer;
    for (auto _ : state) {
        renderer.beginFrame();
        battle->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.draws().size());
    }
    // Read after the loop, so the counter reports the draws of the last recorded frame, not a sum
    // over iterations.
    state.counters["draws"] = static_cast<double>(renderer.draws().size());
    engine::Director::destroyInstance();
}
BENCHMARK(BM_BattleDrawCalls)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelMaps(benchmark::State& state) {
    setUpGame();
    for (auto _ : state) {
        for (int part = 1; part <= 3; ++part) {
            auto* map = engine::TMXTiledMap::create("maps/level5-2-" + std::to_string(part) + ".tmx");
            benchmark::DoNotOptimize(map);
        }
        // No director loop runs here, so objects autoreleased during loading would pile up over
        // the iterations. Draining inside the loop makes their release part of the measured time.
        engine::AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_LoadLevelMaps)->Unit(benchmark::kMillisecond);

void BM_ArmatureStep(benchmark::State& state) {
    setUpGame();
    // setUpGame does its work once per process, so a director left by an earlier benchmark has to
    // be cleared here.
    engine::Director::destroyInstance();
    auto& data = engine::ArmatureDataManager::getInstance();
    data.addArmatureFileInfo("armature/kaelun.png", "armature/kaelun.plist", "armature/kaelun.xml");
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < state.range(0); ++i) {
        engine::Armature* a = engine::Armature::create("kaelun");
        a->getAnimation()->setSpeedScale(0.5f);
        a->getAnimation()->play("walk");
        scene->addChild(a);
    }
    // One untimed frame takes the first-frame work out of the measurement.
    engine::Director::getInstance()->mainLoop(kFrame, false);
    for (auto _ : state) engine::Director::getInstance()->mainLoop(kFrame, false);
    engine::Director::destroyInstance();
}
BENCHMARK(BM_ArmatureStep)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
