// The engine's draw of a battle frame beside the raw baseline: the same frame, recorded
// from the game's own draw, replayed straight into SDL on the renderer the game uses
// headless. Each iteration times both, interleaved, so the ratio holds on a noisy
// machine; both wait for the renderer to finish. Also counts the engine draw's
// allocations once the scene is warm, and times building a level cold and warm.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <vector>
#include <memory>

#include "AllocationCount.h"
#include "BenchGame.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Renderer.h"
#include "engine/platform/Display.h"
#include "engine/platform/RawReplay.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "screens/StartLogoScene.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The display the game opens headless (offscreen accelerated, else the software surface).
engine::Display& headlessDisplay() {
    static std::unique_ptr<engine::Display> display = [] {
        engine::DisplayOptions options;
        options.headless = true;
        auto opened = engine::Display::open(options);
        return opened.ok() ? std::move(opened).value() : nullptr;
    }();
    return *display;
}

void drawWithEngine(engine::Display& display, engine::Scene* scene) {
    engine::Renderer& renderer = display.renderer();
    renderer.beginFrame();
    scene->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    engine::finishDrawing(display);
}

// Level 1-1, the busiest level 14-3 and the final boss, after the bot played ten seconds.
void BM_DrawAgainstRawSdl(benchmark::State& state) {
    bench::setUpGame();
    engine::Display& display = headlessDisplay();
    GameScene* battle = bench::startBattle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 600, true);
    engine::RecordingRenderer recorder;
    recorder.beginFrame();
    battle->visit(recorder, engine::AffineTransform::identity());
    recorder.endFrame();
    auto raw = engine::RawReplay::create(display, recorder.draws());
    if (!raw) {
        state.SkipWithError("the raw replay needs an SDL display");
        return;
    }
    for (int i = 0; i < 10; ++i) {  // every picture uploaded, every buffer at its size
        drawWithEngine(display, battle);
        raw->drawFrame();
    }
    double engineSeconds = 0, rawSeconds = 0;
    long allocations = 0, allocatedBytes = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        {
            bench::CountAllocations counted;
            drawWithEngine(display, battle);
            allocations += counted.count();
            allocatedBytes += counted.bytes();
        }
        engineSeconds += secondsSince(start);
        start = Clock::now();
        raw->drawFrame();
        rawSeconds += secondsSince(start);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
    state.counters["allocs"] = static_cast<double>(allocations) / n;
    state.counters["alloc_bytes"] = static_cast<double>(allocatedBytes) / n;
    state.counters["raw_calls"] = static_cast<double>(raw->calls());
    state.counters["engine_calls"] = static_cast<double>(display.renderer().lastFrameStats().drawCalls);
    engine::Director::destroyInstance();
}
BENCHMARK(BM_DrawAgainstRawSdl)->Args({1, 1})->Args({14, 3})->Args({15, 1})->Unit(benchmark::kMicrosecond);

// The bare counterpart of a level's first frame: read, decode and upload the pictures
// that frame draws, then draw it raw. The frame's draws name their pictures.
double bareFirstFrameSeconds(engine::Display& display, const std::vector<engine::RecordingRenderer::Draw>& frame) {
    const Clock::time_point start = Clock::now();
    std::map<const engine::Texture2D*, engine::RefPtr<engine::Texture2D>> decoded;
    std::vector<engine::RecordingRenderer::Draw> draws = frame;
    for (auto& d : draws) {
        if (!d.texture) continue;
        auto& fresh = decoded[d.texture];
        if (!fresh) {
            // Pictures made from pixels (rendered text) are taken as they are.
            auto bytes = engine::FileUtils::shared().readFile(d.texture->getName());
            auto image = bytes.ok() ? engine::TextureCache::getImageDecoder()->decode(bytes.value(), d.texture->getName())
                                    : engine::Result<engine::Image>::failure(bytes.error());
            if (image.ok()) {
                fresh = engine::Texture2D::createWithRGBA(image.value().rgba.data(), image.value().width,
                                                           image.value().height, d.texture->getName());
                fresh->setAntialiased(d.texture->isAntialiased());
            } else {
                fresh = const_cast<engine::Texture2D*>(d.texture);
            }
        }
        d.texture = fresh.get();
    }
    auto raw = engine::RawReplay::create(display, draws);
    if (raw) raw->drawFrame();
    return secondsSince(start);
}

// Building a level and drawing its first frame: cold with every picture, sheet and
// armature forgotten (as on the first entry), beside the bare program's decode, upload
// and draw of the same pictures; warm with the caches a previous level filled.
void BM_LevelBuild(benchmark::State& state) {
    bench::setUpGame();
    engine::Display& display = headlessDisplay();
    const bool cold = state.range(0) == 0;
    drawWithEngine(display, bench::startBattle(14, 3, 1));
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::destroyInstance();
        if (cold) {
            engine::ArmatureDataManager::purge();
            engine::SpriteFrameCache::purge();
            engine::TextureCache::purge();
        }
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        GameScene* battle = bench::startBattle(14, 3, 1);
        drawWithEngine(display, battle);
        engineSeconds += secondsSince(start);
        if (!cold) continue;
        state.PauseTiming();
        engine::RecordingRenderer recorder;
        recorder.beginFrame();
        battle->visit(recorder, engine::AffineTransform::identity());
        recorder.endFrame();
        bareSeconds += bareFirstFrameSeconds(display, recorder.draws());
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    if (cold) {
        state.counters["bare_ms"] = bareSeconds / n * 1e3;
        state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    }
    engine::Director::destroyInstance();
}
BENCHMARK(BM_LevelBuild)->Arg(0)->Arg(1)->ArgNames({"warm"})->Unit(benchmark::kMillisecond);

// The first screen from nothing loaded to its first frame drawn, beside the bare
// program's decode, upload and draw of the pictures that frame shows. The display is
// open on both sides (opening one is the same SDL calls either way).
void BM_FirstFrame(benchmark::State& state) {
    bench::setUpGame();
    engine::Display& display = headlessDisplay();
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        engine::Director::destroyInstance();
        engine::ArmatureDataManager::purge();
        engine::SpriteFrameCache::purge();
        engine::TextureCache::purge();
        const Clock::time_point start = Clock::now();
        engine::Scene* first = StartLogoScene::scene();
        engine::Director::getInstance()->runWithScene(first);
        engine::Director::getInstance()->mainLoop(bench::kFrame, false);
        drawWithEngine(display, first);
        engineSeconds += secondsSince(start);
        engine::RecordingRenderer recorder;
        recorder.beginFrame();
        first->visit(recorder, engine::AffineTransform::identity());
        recorder.endFrame();
        bareSeconds += bareFirstFrameSeconds(display, recorder.draws());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
    state.counters["ratio"] = bareSeconds > 0 ? engineSeconds / bareSeconds : 0;
    engine::Director::destroyInstance();
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
