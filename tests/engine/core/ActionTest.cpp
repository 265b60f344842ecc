/*
 * Runs actions on nodes and checks where they leave them, on a clock that moves only when a test
 * calls runner.step. Sixty frames make a second, so the expectations are worked out by turning
 * durations into frame counts. Each test puts its node into the scene before giving it actions,
 * then steps and reads the node's state. The later tests turn to the bookkeeping: callbacks that
 * stop, remove or add actions while these are being stepped.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

using ActionTest = EngineTest;

namespace {
// The smallest node ProgressTo can drive. The percentage is a public field so that a test can set
// the starting value directly.
struct Gauge : Node, Progressable {
    float percent = 0.f;
    float getPercentage() const override { return percent; }
    void setPercentage(float p) override { percent = p; }
};
}  // namespace

TEST_F(ActionTest, SequenceRunsStepsInOrderOnTheSteppedClock) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::pair<std::string, int>> log;
    int frame = 0;
    // Counts frames on the same clock, so every log entry carries the frame it was made in.
    n->schedule([&](float) { ++frame; }, "count");
    n->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { log.push_back({"a", frame}); }),
                                  CallFunc::create([&] { log.push_back({"b", frame}); }),
                                  MoveBy::create(0.25f, {100, 0}),
                                  CallFunc::create([&] { log.push_back({"c", frame}); })));
    // 29 frames are about 0.483 s, just short of the delay.
    runner.step(29);
    EXPECT_TRUE(log.empty());
    runner.step(1);  // 30 frames = 0.5 s
    // Callbacks take no time, so both run in the frame that ends the delay.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].first, "a");
    EXPECT_EQ(log[1].first, "b");
    // 15 frames are the 0.25 s of the move, and the callback after it runs in the frame that
    // completes it.
    runner.step(15);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ElasticScaleOvershootsThenSettles) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1.1f)));
    float peak = 1.f;
    // The scale is sampled every frame because the overshoot lies inside the half second and is
    // gone at its end.
    for (int i = 0; i < 30; ++i) {
        runner.step(1);
        peak = std::max(peak, n->getScale());
    }
    EXPECT_GT(peak, 1.1f);  // the spring overshoots its target
    EXPECT_FLOAT_EQ(n->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(EaseElasticOut::curve(0.f, 0.3f), 0.f);
    EXPECT_FLOAT_EQ(EaseElasticOut::curve(1.f, 0.3f), 1.f);
}

TEST_F(ActionTest, ConcurrentMoveBysAddUpAndRespectOutsideMoves) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.2f, {40, 0}));
    n->runAction(MoveBy::create(0.2f, {70, 0}));
    runner.step(12);  // 0.2 s
    // Each move adds its own share to the position: 40 + 70 = 110. If they wrote absolute
    // positions, one would overwrite the other.
    EXPECT_NEAR(n->getPositionX(), 110.f, 1e-3);

    n->setPosition(0, 0);
    n->runAction(MoveBy::create(0.5f, {100, 0}));
    runner.step(15);
    n->setPosition(n->getPosition() + Vec2(0, 30));  // somebody else moves it meanwhile
    runner.step(15);
    EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3);
    // The outside shift survives because the move goes on from wherever the node is now, not from
    // its starting point.
    EXPECT_NEAR(n->getPositionY(), 30.f, 1e-3);
}

TEST_F(ActionTest, ProgressToRestartsFromZeroAtFullAndOtherwiseContinues) {
    auto* g = createAutoreleased<Gauge>();
    scene->addChild(g);
    struct Case { float start; float afterHalf; };
    // A full gauge starts over, so half a second takes it from 0 to 50. From 40 it has 60 to go
    // and reaches 40 + 30 = 70.
    for (Case c : {Case{100.f, 50.f}, Case{40.f, 70.f}}) {
        g->percent = c.start;
        g->runAction(ProgressTo::create(1.0f, 100.f));
        runner.step(30);
        EXPECT_NEAR(g->percent, c.afterHalf, 0.01f) << "from " << c.start;
        runner.step(30);
        EXPECT_FLOAT_EQ(g->percent, 100.f);
    }
}

TEST_F(ActionTest, RepeatJumpFadeAndRotateReachTheirEnds) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setOpacity(0);
    // All three run side by side for 0.5 s; the two jumps of 0.25 s and 10 units each fill that
    // time and end at x = 20.
    n->runAction(Spawn::create(FadeIn::create(0.5f), RotateBy::create(0.5f, 360.f),
                               Repeat::create(JumpBy::create(0.25f, {10, 0}, 20.f, 1), 2)));
    float highest = 0.f;
    for (int i = 0; i < 30; ++i) {
        runner.step(1);
        highest = std::max(highest, n->getPositionY());
    }
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_FLOAT_EQ(n->getRotation(), 360.f);
    EXPECT_NEAR(n->getPositionX(), 20.f, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 0.f, 1e-3);
    // A jump lasts 15 frames, so its top at frame 7.5 falls between two samples and the highest
    // one seen may be a little under 20.
    EXPECT_NEAR(highest, 20.f, 1.5f);
}

TEST_F(ActionTest, CallbackMayStopItsOwnSequenceOrRemoveItsNode) {
    Node* n = Node::create();
    scene->addChild(n);
    bool after = false;
    // The callback stops the very sequence that is running it, which must then not go on to its
    // next step.
    n->runAction(Sequence::create(CallFunc::create([n] { n->stopAllActions(); }),
                                  CallFunc::create([&] { after = true; })));
    runner.step(2);
    EXPECT_FALSE(after);

    RefPtr<Node> doomed = Node::create();  // kept so the test can look at it after its removal
    scene->addChild(doomed.get());
    doomed->runAction(Sequence::create(DelayTime::create(0.1f),
                                       CallFuncN::create([](Node* self) { self->removeFromParentAndCleanup(true); }),
                                       CallFunc::create([&] { after = true; })));
    // The delay is about 6 frames, so 10 leave room for the last callback to run if the removal
    // had not stopped it.
    runner.step(10);
    EXPECT_FALSE(after);
    EXPECT_EQ(doomed->getParent(), nullptr);
}

TEST_F(ActionTest, TaggedActionsAndRepeatForever) {
    Node* n = Node::create();
    scene->addChild(n);
    Action* spin = n->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    spin->setTag(-1061138430);
    runner.step(150);
    // 150 frames are 2.5 s, and 2.5 × 90 = 225: two full rounds and half of a third, so the
    // repeats add up without a jump back.
    EXPECT_NEAR(n->getRotation(), 225.f, 0.5f);
    EXPECT_EQ(n->getActionByTag(-1061138430), spin);
    n->stopActionByTag(-1061138430);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

// An action that adds and removes actions while the manager walks them: what it added
// starts stepping next frame, what it removed (here or on another node) steps no more.
TEST_F(ActionTest, ActionsAddedOrRemovedDuringAStepTakeEffectAtOnce) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int removedSteps = 0, addedSteps = 0, neighbourSteps = 0;
    // Never done, so it is stepped every frame until someone removes it, and the counter tells
    // exactly how often that was.
    struct Counting : Action {
        int* steps = nullptr;
        bool isDone() const override { return false; }
        void step(float) override { ++*steps; }
    };
    auto counting = [](int& counter) {
        auto* action = new Counting();
        action->steps = &counter;
        // The new action's first reference goes to the autorelease pool, so the caller need not
        // release it; runAction keeps it alive while it runs.
        return static_cast<Action*>(action->autorelease());
    };
    // Must be the first action on a: the callback has to run before the doomed action and before
    // b's for their counter to stay at 0.
    a->runAction(CallFunc::create([&] {
        a->runAction(counting(addedSteps));
        b->stopAllActions();
        a->stopActionByTag(7);
    }));
    Action* doomed = counting(removedSteps);
    doomed->setTag(7);
    a->runAction(doomed);
    a->runAction(counting(neighbourSteps));
    // Shares its counter with the doomed action, so a single zero covers removal on the same node
    // and on another one.
    b->runAction(counting(removedSteps));
    runner.step(1);
    EXPECT_EQ(removedSteps, 0);
    EXPECT_EQ(addedSteps, 0);
    EXPECT_EQ(neighbourSteps, 1) << "the action after a removed one still steps";
    runner.step(2);
    EXPECT_EQ(removedSteps, 0);
    // Added in frame 1 and stepped in frames 2 and 3, hence 2, while the neighbour was stepped in
    // all three.
    EXPECT_EQ(addedSteps, 2);
    EXPECT_EQ(neighbourSteps, 3);
}
