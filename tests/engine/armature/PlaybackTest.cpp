// Playing movements through the frame loop: the events a player's code waits for, speed,
// looping, child armatures, and listeners that tear things down while being called.

#include <gtest/gtest.h>

#include "engine/armature/ArmatureFixture.h"

using namespace engine;

namespace {

using Playback = ArmatureTest;

// One step is one frame of this data at speed 1, so swing ends on step 20.
TEST_F(Playback, NonLoopingMovementCompletesExactlyOnceAndHoldsItsLastPose) {
    Armature* arm = addArm();
    EventLog log;
    log.listen(arm);
    arm->getAnimation()->play("swing");
    runner.step(19);  // 19 of its 20 frames
    EXPECT_EQ(log.count("COMPLETE swing"), 0u);
    EXPECT_TRUE(arm->getAnimation()->isPlaying());
    runner.step(60);
    // Comparing the whole log checks order and number together. After the end on step 20 another
    // 59 frames run, and none of them may add a second COMPLETE. An event without a bone is logged
    // with "-", and "done" comes before the COMPLETE of the same step.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"START swing", "hit@lower", "done@-", "COMPLETE swing"}));
    EXPECT_FALSE(arm->getAnimation()->isPlaying());
    EXPECT_TRUE(arm->getAnimation()->isComplete());
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "swing");
    EXPECT_EQ(arm->getBone("lower")->getDisplayIndex(), 1) << "the last pose stays";
}

// 95 steps over passes of 30 frames make three wraps with 5 frames left. The frame-0 event
// therefore fires once at the start and three times after wraps, four in all, while START is sent
// for the first pass alone.
TEST_F(Playback, LoopingMovementReportsEveryWrapAndFiresItsEventsOnEveryPass) {
    Armature* arm = addArm();
    EventLog log;
    log.listen(arm);
    arm->getAnimation()->play("wave");  // 30 frames a pass
    runner.step(95);                    // three wraps and a bit
    EXPECT_EQ(log.count("START wave"), 1u);
    EXPECT_EQ(log.count("LOOP_COMPLETE wave"), 3u);
    EXPECT_EQ(log.count("COMPLETE wave"), 0u);
    EXPECT_EQ(log.count("step@-"), 4u) << "frame 0 fires at the start and after each wrap";
    EXPECT_TRUE(arm->getAnimation()->isPlaying());
}

// Both armatures run through the same 12 steps, so the difference in their frames comes from the
// speed scale alone.
TEST_F(Playback, SpeedScaleHalvesThePlaybackRate) {
    Armature* full = addArm(1.f);
    Armature* half = addArm(0.5f);
    full->getAnimation()->play("wave");
    half->getAnimation()->play("wave");
    runner.step(12);
    EXPECT_NEAR(full->getAnimation()->getCurrentFrame(), 12.f, 1e-3);
    EXPECT_NEAR(half->getAnimation()->getCurrentFrame(), 6.f, 1e-3);
    // At the game's 0.5 a 20-frame movement of 60 fps data lasts 2/3 s.
    EventLog log;
    log.listen(half);
    half->getAnimation()->play("swing");
    // At half speed the 20 frames take 40 steps. After 39 steps the movement stands at 19.5; the
    // two steps below carry it past 20, with one to spare for rounding.
    runner.step(39);
    EXPECT_EQ(log.count("COMPLETE swing"), 0u);
    runner.step(2);
    EXPECT_EQ(log.count("COMPLETE swing"), 1u);
}

// The four movements have indexes 0 to 3, so 4 is the first one past the end and -1 the first
// before the start. Both are ignored and wave remains current.
TEST_F(Playback, PlayByIndexFollowsFileOrder) {
    Armature* arm = addArm();
    ASSERT_EQ(arm->getAnimation()->getMovementCount(), 4);
    EXPECT_EQ(arm->getAnimation()->getMovementNames(), (std::vector<std::string>{"swing", "wave", "tuck", "point"}));
    arm->getAnimation()->playByIndex(1);
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "wave");
    arm->getAnimation()->playByIndex(4);  // none such: nothing changes
    arm->getAnimation()->playByIndex(-1);
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "wave");
}

// An unknown name must neither stop nor restart the current movement. A restart would show as a
// second START or as a frame back at 0. The 11 steps stay within wave's 30-frame pass, so no
// LOOP_COMPLETE can add to the log.
TEST_F(Playback, PlayingAnUnknownMovementChangesNothing) {
    Armature* arm = addArm();
    EventLog log;
    log.listen(arm);
    arm->getAnimation()->play("wave");
    runner.step(10);
    const float frame = arm->getAnimation()->getCurrentFrame();
    arm->getAnimation()->play("no-such-movement");
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "wave");
    EXPECT_FLOAT_EQ(arm->getAnimation()->getCurrentFrame(), frame);
    runner.step(1);
    EXPECT_GT(arm->getAnimation()->getCurrentFrame(), frame) << "still playing";
    EXPECT_EQ(log.count("START wave"), 1u);
    EXPECT_EQ(log.lines.size(), 2u) << "START and the frame-0 event only";
}

// Frames count up 5, stand still for the 5 paused steps, then count 5 more: 10, not 15. A paused
// movement also reports that it is not playing.
TEST_F(Playback, PauseHoldsAndResumeGoesOn) {
    Armature* arm = addArm();
    arm->getAnimation()->play("wave");
    runner.step(5);
    arm->getAnimation()->pause();
    runner.step(5);
    EXPECT_NEAR(arm->getAnimation()->getCurrentFrame(), 5.f, 1e-3);
    EXPECT_FALSE(arm->getAnimation()->isPlaying());
    arm->getAnimation()->resume();
    runner.step(5);
    EXPECT_NEAR(arm->getAnimation()->getCurrentFrame(), 10.f, 1e-3);
}

// Stopping on frame 5 comes before swing's first event, so the log holds START alone: no "hit", no
// "done", and no COMPLETE for a movement that was cut short.
TEST_F(Playback, StopEndsTheMovementWithoutFurtherEvents) {
    Armature* arm = addArm();
    EventLog log;
    log.listen(arm);
    arm->getAnimation()->play("swing");
    runner.step(5);
    arm->getAnimation()->stop();
    runner.step(60);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"START swing"}));
    EXPECT_FALSE(arm->getAnimation()->isPlaying());
}

TEST_F(Playback, ArmatureOffTheRunningSceneDoesNotAdvance) {
    Armature* arm = addArm();
    arm->getAnimation()->play("wave");
    runner.step(5);
    // The scene holds the only other reference, so without this one the armature would be
    // destroyed by the removal below and `arm` would dangle.
    RefPtr<Armature> keep = arm;
    arm->removeFromParentAndCleanup(true);
    runner.step(10);
    // Ten steps pass off stage without moving it, and removal with cleanup does not lose its
    // place: back on the scene it goes from 5 to 10 without a new play call.
    EXPECT_NEAR(arm->getAnimation()->getCurrentFrame(), 5.f, 1e-3);
    scene->addChild(arm);  // back on stage, it moves again
    runner.step(5);
    EXPECT_NEAR(arm->getAnimation()->getCurrentFrame(), 10.f, 1e-3);
}

// Nobody tells the child to play; it starts its first movement by itself.
TEST_F(Playback, ChildArmaturePlaysItsFirstMovementAndSwitchesByIndex) {
    Armature* arm = addArm();
    Bone* tool = arm->getBone("tool");
    ASSERT_NE(tool, nullptr);
    Armature* child = tool->getChildArmature();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(tool->getDisplayRenderNode(), child);
    EXPECT_EQ(child->getAnimation()->getCurrentMovementID(), "short");
    // Measured before the switch, because the box follows the blade shown at the time; asking
    // later would give the longer one.
    const float shortWidth = arm->getBoneBoundingBox("tool").size.width;
    child->getAnimation()->playByIndex(1);
    runner.step(3);
    EXPECT_EQ(child->getAnimation()->getCurrentMovementID(), "long");
    EXPECT_EQ(child->getBone("blade")->getDisplayIndex(), 1);
    EXPECT_NEAR(shortWidth, 20.f, 1e-3);
    EXPECT_NEAR(arm->getBoneBoundingBox("tool").size.width, 24.f, 1e-3) << "the longer blade shows";
    // The child follows the parent's speed.
    arm->getAnimation()->setSpeedScale(0.5f);
    // The new speed reaches the child at once, without a frame in between.
    EXPECT_EQ(child->getAnimation()->getSpeedScale(), 0.5f);
}

// No frame runs in this test. Hiding and showing the tool both happen inside play itself, which
// applies the new movement's first pose straight away.
TEST_F(Playback, HiddenChildArmatureCanBeToldItsMovementBeforeItShows) {
    Armature* arm = addArm();
    Bone* tool = arm->getBone("tool");
    Armature* child = tool->getChildArmature();
    arm->getAnimation()->play("tuck");  // hides the tool
    EXPECT_EQ(tool->getDisplayRenderNode(), nullptr);
    ASSERT_EQ(tool->getChildArmature(), child) << "still reachable while hidden";
    child->getAnimation()->playByIndex(1);
    arm->getAnimation()->play("swing");  // shows the tool again, at first unturned
    EXPECT_EQ(tool->getDisplayRenderNode(), child);
    EXPECT_TRUE(child->isVisible());
    // The width of 24 is the longer blade: the movement chosen while hidden survives being shown
    // again and is not reset to the first one. Measuring before any step matters, since a turned
    // tool would have a box of another width.
    EXPECT_NEAR(arm->getBoneBoundingBox("tool").size.width, 24.f, 1e-3);
}

TEST_F(Playback, FrameEventsCarryTheirBone) {
    Armature* arm = addArm();
    std::vector<std::pair<Bone*, std::string>> seen;
    // Declared after `seen`, so it is destroyed first and the listener is disconnected before the
    // vector it writes to goes away.
    ScopedConnection c = arm->getAnimation()->connectFrameEvent(
        [&](Armature* from, Bone* bone, const std::string& name) {
            EXPECT_EQ(from, arm);
            seen.emplace_back(bone, name);
        });
    arm->getAnimation()->play("swing");
    runner.step(30);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, arm->getBone("lower"));
    EXPECT_EQ(seen[0].second, "hit");
    // An event that names no bone arrives with a null pointer, so listeners must test the bone
    // before using it.
    EXPECT_EQ(seen[1].first, nullptr);
    EXPECT_EQ(seen[1].second, "done");
}

// ---- listeners that change things while being called ---------------------------------

TEST_F(Playback, CompleteHandlerMayPlayTheNextMovement) {
    Armature* arm = addArm();
    EventLog log;
    log.listen(arm);
    ScopedConnection chain = arm->getAnimation()->connectMovementEvent(
        [](Armature* a, MovementEventType type, const std::string& name) {
            // The name check ties the reaction to swing's own end. Swing completes on step 20, so
            // wave gets no more than the few steps left of 25, short of its first wrap.
            if (type == COMPLETE && name == "swing") a->getAnimation()->play("wave");
        });
    arm->getAnimation()->play("swing");
    runner.step(25);
    EXPECT_EQ(log.count("COMPLETE swing"), 1u);
    EXPECT_EQ(log.count("START wave"), 1u);
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "wave");
    EXPECT_TRUE(arm->getAnimation()->isPlaying());
}

// A handler that starts another movement cancels what the old one still had to report in that
// step.
TEST_F(Playback, EventsOfAMovementLeftInsideAHandlerAreDropped) {
    Armature* arm = addArm();
    EventLog log;
    // swing reaches "done" and its end in the same step; a handler of "done" switches away.
    ScopedConnection leave = arm->getAnimation()->connectFrameEvent(
        [](Armature* a, Bone*, const std::string& name) {
            if (name == "done") a->getAnimation()->play("tuck");
        });
    log.listen(arm);
    arm->getAnimation()->play("swing");
    runner.step(40);
    // COMPLETE was due right after "done", but by then tuck had replaced swing, so it must not
    // arrive late under the old name.
    EXPECT_EQ(log.count("COMPLETE swing"), 0u);
    EXPECT_EQ(log.count("START tuck"), 1u);
}

// The armature loses its last owner while it is still calling its listeners. It has to live until
// the dispatch is over, because the second listener is still called and reads from it.
TEST_F(Playback, RemovingAndReleasingTheArmatureInsideTheCompleteHandlerIsSafe) {
    Armature* arm = addArm();
    int completions = 0, laterListener = 0;
    ScopedConnection remover = arm->getAnimation()->connectMovementEvent(
        [&](Armature* a, MovementEventType type, const std::string&) {
            if (type != COMPLETE) return;
            ++completions;
            a->removeFromParentAndCleanup(true);  // the scene held the only reference
        });
    ScopedConnection after = arm->getAnimation()->connectMovementEvent(
        [&](Armature* a, MovementEventType type, const std::string&) {
            if (type == COMPLETE) {
                ++laterListener;
                EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "tuck");  // still readable
            }
        });
    arm->getAnimation()->play("tuck");
    runner.step(30);
    // `arm` must not be touched after the step above, since the object is gone. The checks
    // therefore use the counters, the scene and the connection.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(laterListener, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(remover.connected()) << "the armature and its listeners are gone";
}

// A one-shot effect that owns its listener and destroys itself when its movement ends.
class OneShot : public Node, public EventReceiver {
public:
    // The new node is autoreleased, so the caller has to add it to a parent before the pool is
    // drained or it disappears. `destroyed` must outlive the node, because the destructor writes
    // through it.
    static OneShot* create(int* destroyed) {
        auto* s = new OneShot();
        s->_destroyed = destroyed;
        s->autorelease();
        s->_arm = Armature::create("arm");
        s->addChild(s->_arm);
        // Passing *s ties the connection to the receiver's life, so there is no handle to keep and
        // the lambda may hold a plain pointer to s.
        s->_arm->getAnimation()->connectMovementEvent(*s, [s](Armature*, MovementEventType type, const std::string&) {
            // The removal can drop the last reference to s, so it has to be the last thing the
            // listener does with it.
            if (type == COMPLETE) s->removeFromParentAndCleanup(true);
        });
        return s;
    }
    ~OneShot() override { ++*_destroyed; }
    Armature* _arm = nullptr;
    int* _destroyed = nullptr;
};

// The owner is destroyed inside its own listener while the armature and a second listener live on.
// The dispatch must go on to the other listener without touching the one that has gone.
TEST_F(Playback, ListenerOwnerDestroyedDuringDispatchIsNeverCalledAgain) {
    int destroyed = 0;
    OneShot* shot = OneShot::create(&destroyed);
    scene->addChild(shot);
    // The armature is a child of the effect and would otherwise be released with it; this
    // reference lets it be played again after the owner's end.
    RefPtr<Armature> survivor = shot->_arm;  // outlives the owner
    int calls = 0;
    ScopedConnection counter = survivor->getAnimation()->connectMovementEvent(
        [&](Armature*, MovementEventType, const std::string&) { ++calls; });
    survivor->getAnimation()->play("tuck");
    runner.step(30);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(calls, 2) << "START and COMPLETE reach the other listener";
    // The owner's connection ended with it: replaying reaches only the remaining listener.
    scene->addChild(survivor.get());
    // The armature lost its place on stage along with its owner, so it had to be added to the
    // scene before it could advance. This second run brings one more START and COMPLETE, taking
    // the count from 2 to 4.
    survivor->getAnimation()->play("tuck");
    runner.step(30);
    EXPECT_EQ(calls, 4);
}

// Covers both ways to end a connection: by hand with disconnect, and by a ScopedConnection leaving
// its block.
TEST_F(Playback, DisconnectedListenersHearNothing) {
    Armature* arm = addArm();
    int calls = 0;
    Connection c = arm->getAnimation()->connectMovementEvent(
        [&](Armature*, MovementEventType, const std::string&) { ++calls; });
    {
        // Adding 100 instead of 1 tells the two listeners apart in a failure: with START and
        // COMPLETE, 2 would point to the plain connection and 200 to the scoped one.
        ScopedConnection scoped = arm->getAnimation()->connectMovementEvent(
            [&](Armature*, MovementEventType, const std::string&) { calls += 100; });
    }
    c.disconnect();
    arm->getAnimation()->play("tuck");
    runner.step(30);
    EXPECT_EQ(calls, 0);
}

}  // namespace
