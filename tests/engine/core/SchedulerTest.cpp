/*
 * Pins down the timing rules of the scheduler, the game clock, the random generator and the
 * director's frame interval. The scheduler tests put nodes in the fixture's scene and advance it
 * by whole frames of a sixtieth of a second, so each expected count follows from a frame number.
 * The generator and the director are shared by the whole process, so the tests that change them
 * also put them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/GameClock.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

using namespace engine;

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    std::vector<std::string> order;
    struct Named : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void update(float) override { log->push_back(name); }
    };
    // Every node writes to the same log, so the log shows the order of calls across nodes.
    auto make = [&](const char* name, int priority) {
        auto* n = createAutoreleased<Named>();
        n->log = &order;
        n->name = name;
        scene->addChild(n);
        n->scheduleUpdateWithPriority(priority);
    };
    make("a", 0);
    make("b", -1);
    make("c", 0);
    runner.step(1);
    // A lower number runs earlier, so b leads; a and c tie and keep the order in which they were
    // scheduled.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(SchedulerTest, IntervalDelayRepeatAndOnce) {
    Node* n = Node::create();
    scene->addChild(n);
    int every = 0, repeated = 0, once = 0;
    // Half a second is 30 frames, so this fires on frames 30 and 60.
    n->schedule([&](float) { ++every; }, "every", 0.5f);
    // The delay puts the first call on frame 60, and 0.1 s is 6 frames, so the two repeats fall on
    // frames 66 and 72.
    n->schedule([&](float) { ++repeated; }, "rep", 0.1f, 2, 1.0f);  // first after 1 s, then 2 more
    n->scheduleOnce([&](float) { ++once; }, 2.5f, "once");
    runner.step(59);
    EXPECT_EQ(every, 1);
    EXPECT_EQ(repeated, 0);
    runner.step(1);
    EXPECT_EQ(every, 2);
    EXPECT_EQ(repeated, 1);
    runner.step(89);  // 149 frames: just short of 2.5 s
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(once, 0);
    runner.step(1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(n->isScheduled("once"));
    // Another full second shows that the one-off call does not come back.
    runner.step(60);
    EXPECT_EQ(once, 1);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndOthers) {
    Node* n = Node::create();
    scene->addChild(n);
    int a = 0, b = 0;
    // The first callback removes both entries while the pass is still going, so b is skipped even
    // in this same frame.
    n->schedule([&](float) {
        ++a;
        n->unschedule("a");
        n->unschedule("b");
    }, "a");
    n->schedule([&](float) { ++b; }, "b");
    runner.step(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, PauseAndResumeByTarget) {
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "t");
    // Pausing keeps the entry, so resuming is enough and nothing is scheduled again.
    n->pauseSchedulerAndActions();
    runner.step(3);
    EXPECT_EQ(ticks, 0);
    n->resumeSchedulerAndActions();
    runner.step(3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, GameClockAdvancesByFixedSteps) {
    double before = GameClock::nowMs();
    runner.step(60);
    // 60 steps of a sixtieth of a second make 1000 ms; the tolerance covers accumulated rounding.
    EXPECT_NEAR(GameClock::nowMs() - before, 1000.0, 1e-3);
    Director::getInstance()->stopAnimation();
    // Frames stepped while the animation is stopped must add nothing to the clock.
    runner.step(10);
    EXPECT_NEAR(GameClock::nowMs() - before, 1000.0, 1e-3);
    Director::getInstance()->startAnimation();
}

TEST(RandomTest, SeededSequencesRepeatAndLockedSeedIgnoresReseeds) {
    // A locked generator ignores seed(), so any lock left over from earlier has to go first.
    Random::unlock();
    Random::seed(42);
    int32_t a = Random::next31(), b = Random::next31();
    Random::seed(42);
    EXPECT_EQ(Random::next31(), a);
    EXPECT_EQ(Random::next31(), b);
    // The same generator as the C library's 48-bit one: srand48(0) then lrand48().
    Random::seed(0);
    EXPECT_EQ(Random::next31(), 366850414);
    Random::lockSeed(7);
    int32_t c = Random::next31();
    // Locking again with the same seed restarts the sequence, so the next draw must equal c
    // despite the reseed in between.
    Random::lockSeed(7);
    Random::seed(99);  // ignored while locked
    EXPECT_EQ(Random::next31(), c);
    Random::unlock();
    for (int i = 0; i < 1000; ++i) {
        float u = Random::nextFloat();
        ASSERT_GE(u, 0.f);
        ASSERT_LT(u, 1.f);
    }
}

TEST(RandomTest, TheTopDrawsStillLieBelowOne) {
    // Seeds whose first draw is 2^31 - 1 and 2^31 - 2: as floats both round up to 1.
    for (int64_t seed : {2259780714LL, 719745285LL}) {
        Random::seed(seed);
        ASSERT_GE(Random::next31(), 2147483646);
        // Seeding again rewinds to the same first draw, this time taken as a float.
        Random::seed(seed);
        const float u = Random::nextFloat();
        EXPECT_LT(u, 1.f) << seed;
        EXPECT_GT(u, 0.99999f) << seed;
    }
    Random::seed(0);
}

TEST(DirectorTest, RefusesUnusableFrameIntervals) {
    Director* d = Director::getInstance();
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 0.2);
    EXPECT_TRUE(d->setAnimationInterval(1.0 / 60));
    // The last value is infinity; refusing a value also leaves the interval set before it in
    // place.
    for (double bad : {0.0, -1.0, 1.0 / 0.0}) EXPECT_FALSE(d->setAnimationInterval(bad)) << bad;
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60);
    // This test runs without the fixture, so it removes the instance it used itself.
    Director::destroyInstance();
}

// A pass walks the updates as they stood when it began: one scheduled during it (even
// ahead of the others) starts next frame, one unscheduled during it no longer runs.
TEST_F(SchedulerTest, UpdatesScheduledOrUnscheduledDuringAPassTakeEffectInOrder) {
    std::vector<std::string> order;
    struct Hook : Node {
        std::vector<std::string>* log = nullptr;
        std::string name;
        std::function<void()> onUpdate;
        void update(float) override {
            log->push_back(name);
            // The exchange empties the hook before calling it, so it acts on the first frame only
            // and the second pass shows the settled order.
            if (onUpdate) std::exchange(onUpdate, nullptr)();
        }
    };
    auto make = [&](const char* name, int priority, bool scheduled) {
        auto* n = createAutoreleased<Hook>();
        n->log = &order;
        n->name = name;
        scene->addChild(n);
        // An unscheduled node is still in the scene, ready to be scheduled from inside another
        // node's update.
        if (scheduled) n->scheduleUpdateWithPriority(priority);
        return n;
    };
    Hook* first = make("first", 0, true);
    Hook* doomed = make("doomed", 1, true);
    make("last", 2, true);
    Hook* late = make("late", -5, false);
    first->onUpdate = [&] {
        late->scheduleUpdateWithPriority(-5);
        doomed->unscheduleUpdate();
    };
    runner.step(1);
    // Late has the lowest number but joined mid-pass, so it waits; doomed was due after first and
    // is dropped at once.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
    order.clear();
    runner.step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "first", "last"}));
}
