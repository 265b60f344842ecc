// A running battle, once warm, allocates nothing to draw a frame (every node reuses its
// vertex buffer and the renderer its batch), nor to step it, update and draw together,
// unless the step makes something new: an enemy, a projectile, an effect, an action.
// Counts the game's own (C++) allocations on the headless software display.

#include <atomic>
#include <cstdlib>
#include <new>

#include "BattleFixture.h"
#include "engine/core/Renderer.h"
#include "engine/platform/Display.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// The whole test program allocates through these (a replaced operator new pairs with free); only the counted stretch is counted.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The no-throw form too (temporary buffers of the standard algorithms use it): under the
// address sanitizer, its own no-throw new freed by the delete here is a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class WarmFrameAllocationTest : public BattleTest {
protected:
    // One step, update and draw; `made` says whether its update made any object.
    long allocationsStepping(engine::Renderer& renderer, bool& made) {
        const uint64_t madeBefore = engine::Ref::createdCount();
        g_allocations = 0;
        g_counting = true;
        runner.step(1);
        g_counting = false;
        made = engine::Ref::createdCount() != madeBefore;
        return g_allocations.load() + allocationsDrawing(renderer);
    }
    long allocationsDrawing(engine::Renderer& renderer) {
        g_allocations = 0;
        g_counting = true;
        renderer.beginFrame();
        runningBattle()->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        g_counting = false;
        return g_allocations.load();
    }
};

TEST_F(WarmFrameAllocationTest, ARunningBattleFrameDrawsWithoutAllocating) {
    engine::DisplayOptions options;
    options.headless = true;
    options.renderer = engine::RendererChoice::Software;
    auto display = engine::Display::open(options);
    ASSERT_TRUE(display.ok()) << display.error();
    engine::Renderer& renderer = display.value()->renderer();
    startLevel(14, 2);  // a second level: no story, eight enemies at a time
    field()->setPause(false);
    // Warm up: every picture of the scene uploaded, every buffer at its size.
    for (int frame = 0; frame < 120; ++frame) {
        runner.step(1);
        allocationsDrawing(renderer);
    }
    for (int frame = 0; frame < 60; ++frame) {
        runner.step(1);
        EXPECT_EQ(allocationsDrawing(renderer), 0) << "frame " << frame << " after the warm-up";
    }
}

// The fight goes on meanwhile: enemies strike, throw, fall and come in. A step that made
// an object may allocate for it; every other step must allocate nothing at all.
TEST_F(WarmFrameAllocationTest, AWarmBattleStepThatMakesNothingAllocatesNothing) {
    engine::DisplayOptions options;
    options.headless = true;
    options.renderer = engine::RendererChoice::Software;
    auto display = engine::Display::open(options);
    ASSERT_TRUE(display.ok()) << display.error();
    engine::Renderer& renderer = display.value()->renderer();
    startLevel(14, 2);
    field()->setPause(false);
    bool made = false;
    for (int frame = 0; frame < 120; ++frame) allocationsStepping(renderer, made);
    int makingSteps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const long allocations = allocationsStepping(renderer, made);
        if (made) {
            ++makingSteps;
            continue;
        }
        EXPECT_EQ(allocations, 0) << "step " << frame << " after the warm-up made nothing new";
    }
    EXPECT_GT(makingSteps, 0) << "a fight that made nothing tests only half the claim";
    EXPECT_LT(makingSteps, 60);
}

}  // namespace
