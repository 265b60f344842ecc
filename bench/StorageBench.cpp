// Frames of a battle while the game saves: a gold pickup every 20 frames, each one an
// inventory change on the real database, written on the frame's thread (as before the
// storage thread) or handed to the storage thread. Run with bench/slow_sync.c preloaded
// (scripts/bench.sh does) to make every sync wait as on slow flash.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "BenchGame.h"
#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/StorageQueue.h"

namespace {

constexpr int kFramesBetweenPickups = 20;

void BM_FramesWhileSaving(benchmark::State& state) {
    bench::setUpGame();
    const bool storageThread = state.range(0) != 0;
    const auto dir = std::filesystem::temp_directory_path() / "kaelun-bench-saves";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (auto installed = engine::SqliteInventory::installShared(dir); !installed.ok()) {
        state.SkipWithError(installed.error().c_str());
        return;
    }
    if (storageThread) engine::StorageQueue::shared().start();
    bench::startBattle(14, 2);
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(state.max_iterations));
    long frame = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (++frame % kFramesBetweenPickups == 0) UserDataManager::sharedUserDataManager()->addGoldCoin(1);
        engine::Director::getInstance()->mainLoop(bench::kFrame, false);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    engine::Director::destroyInstance();
    engine::StorageQueue::shared().stop();
    engine::Inventory::setShared(nullptr);
    std::sort(frameMs.begin(), frameMs.end());
    state.counters["p50_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
    state.counters["max_ms"] = frameMs.back();
    state.counters["over_16.7ms"] =
        static_cast<double>(frameMs.end() - std::upper_bound(frameMs.begin(), frameMs.end(), 1000.0 / 60.0));
}
// 0: every change written on the frame's thread; 1: written by the storage thread.
BENCHMARK(BM_FramesWhileSaving)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
