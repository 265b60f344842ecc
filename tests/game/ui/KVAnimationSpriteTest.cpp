// Frame animations: which frames show when, how passes count, the end call-backs and
// the frame interval.

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"
#include "ui/KVAnimationSprite.h"

namespace {

// Writes down every frame it is told to show, as its index in the list.
class RecordingSprite : public KVAnimationSprite {
public:
    // The base class runs first so that the index read afterwards belongs to the new frame and not
    // to the one it replaces.
    void setDisplayFrame(engine::SpriteFrame* frame) override {
        KVAnimationSprite::setDisplayFrame(frame);
        shown.push_back(getDisplayedFrameIndex());
    }
    std::vector<int> shown;
};

// Counts the end call-backs of both kinds.
class Listener : public engine::Node {
public:
    // The two call-backs differ in signature, one without an argument and one taking a node. They
    // have separate counters so that a test can tell which kind ran.
    void onEnd() { ++ends; }
    void onEndWith(engine::Node* n) {
        ++endsWithNode;
        lastNode = n;
    }
    int ends = 0;
    int endsWithNode = 0;
    engine::Node* lastNode = nullptr;
};

// `n` one-pixel frames of one texture, told apart by their rectangles.
KVAnimationSprite::FrameList* frames(int n) {
    // Each pixel takes four RGBA bytes, so n pixels in a single row need n × 4 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(n) * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), n, 1, "anim-test");
    auto* list = KVAnimationSprite::FrameList::create();
    for (int i = 0; i < n; ++i)
        list->addObject(engine::SpriteFrame::createWithTexture(texture, engine::Rect(float(i), 0, 1, 1)));
    return list;
}

class KVAnimationSpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        listener = engine::createAutoreleased<Listener>();
        scene->addChild(listener);
    }
    RecordingSprite* sprite(int frameCount) {
        // The sprite is built by hand because createWithFrames returns a plain KVAnimationSprite,
        // which would record nothing.
        auto* s = new RecordingSprite();
        s->init();
        s->addFrames(frames(frameCount));
        s->autorelease();
        scene->addChild(s);
        // Adding frames already shows one of them. Clearing the record here makes it start with
        // the first frame of the animation itself.
        s->shown.clear();
        return s;
    }

    Listener* listener = nullptr;
};

// ---- what shows ----

struct PlayCase {
    const char* name;
    // from and to count from 1 and both ends belong to the range, while the recorded indices count
    // from 0: 1 to 3 is recorded as 0, 1, 2. A from greater than to plays backwards.
    int frameCount, from, to, loops;
    // With ping-pong one pass goes out and back, and the turning frame shows once: 1 to 3 gives 0,
    // 1, 2, 1, 0.
    bool pingPong;
    std::vector<int> shown;  // every frame shown until the end, 0-based
    // Test output names the case (and never prints its padding bytes).
    friend void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }
};

class PlayTest : public KVAnimationSpriteTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayTest, ShowsTheRangeEachFrameOneIntervalAndEndsOnce) {
    const PlayCase& c = GetParam();
    RecordingSprite* s = sprite(c.frameCount);
    ASSERT_TRUE(s->startAnimation(c.from, c.to, c.loops, KV_SELECTOR(Listener::onEnd), listener, 10, c.pingPong,
                                  false));
    // Three seconds at 10 frames a second is time for 30 frames, while the longest case shows
    // five. The surplus would reveal extra frames or a second end call-back.
    runner.stepSeconds(3.f);
    EXPECT_EQ(s->shown, c.shown);
    EXPECT_FALSE(s->isAnimating());
    EXPECT_EQ(listener->ends, 1);
    EXPECT_EQ(s->getParent(), scene) << "kept without removeOnEnd";
}

// Passes follow each other without a pause or a repeated edge frame, so two passes over 2 to 3
// give 1, 2, 1, 2. A range of one frame still sets that frame once per pass, which is why three
// passes record it three times.
INSTANTIATE_TEST_SUITE_P(
    Animation, PlayTest,
    ::testing::Values(PlayCase{"OnePassForward", 4, 1, 3, 1, false, {0, 1, 2}},
                      PlayCase{"OnePassBackwards", 4, 3, 1, 1, false, {2, 1, 0}},
                      PlayCase{"TwoPasses", 3, 2, 3, 2, false, {1, 2, 1, 2}},
                      PlayCase{"PingPongPassComesBackToTheFirst", 3, 1, 3, 1, true, {0, 1, 2, 1, 0}},
                      PlayCase{"BackwardsPingPong", 3, 3, 1, 1, true, {2, 1, 0, 1, 2}},
                      PlayCase{"SingleFrameRange", 3, 2, 2, 3, false, {1, 1, 1}}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(KVAnimationSpriteTest, TwoFramesAlternateEveryFifthOfASecondForever) {
    RecordingSprite* s = sprite(2);
    // A loop count of -1 never runs out. startAnimation takes selectors of both kinds, so the cast
    // gives the bare null one of them.
    ASSERT_TRUE(s->startAnimation(1, 2, -1, SEL_CallFunc(nullptr), nullptr, 5, false, false));
    std::vector<int> atHalfIntervals;
    // Starting shows nothing by itself: the first frame comes after one interval, at 0.2 s, and
    // the second at 0.4 s. Samples at 0.3, 0.5, 0.7 s and so on fall between changes.
    runner.stepSeconds(0.3f);  // halfway between two changes, whatever the rounding
    for (int i = 0; i < 6; ++i) {
        atHalfIntervals.push_back(s->getDisplayedFrameIndex());
        runner.stepSeconds(0.2f);
    }
    EXPECT_EQ(atHalfIntervals, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    runner.stepSeconds(20.f);
    EXPECT_TRUE(s->isAnimating());
}

TEST_F(KVAnimationSpriteTest, OnePassEndsRightAfterTheLastFrameAndCallsBackOnce) {
    RecordingSprite* s = sprite(3);
    ASSERT_TRUE(s->startAnimation(1, 3, 1, KV_SELECTOR(Listener::onEndWith), listener, 5, false, false));
    // At 5 frames a second the frames show at 0.2, 0.4 and 0.6 s, so after 0.5 s the second one,
    // index 1, is up and the pass is unfinished.
    runner.stepSeconds(0.5f);
    EXPECT_EQ(listener->endsWithNode, 0);
    EXPECT_EQ(s->getDisplayedFrameIndex(), 1);
    runner.stepSeconds(0.2f);  // frame 3 showed at 0.6 s
    // Only 0.7 s have gone by, less than the 0.8 s a further interval would need. The end is
    // therefore reported without holding the last frame for a full interval first.
    EXPECT_EQ(listener->endsWithNode, 1);
    // A selector that takes a node receives the sprite whose animation ended.
    EXPECT_EQ(listener->lastNode, s);
    EXPECT_EQ(s->getDisplayedFrameIndex(), 2);
    runner.stepSeconds(2.f);
    EXPECT_EQ(listener->endsWithNode, 1);
}

TEST_F(KVAnimationSpriteTest, RemoveOnEndTakesTheSpriteOffAfterTheCallBack) {
    RecordingSprite* s = sprite(2);
    // This reference keeps the sprite alive after it leaves the scene, so its parent can still be
    // read.
    engine::RefPtr<RecordingSprite> keep = s;
    ASSERT_TRUE(s->startAnimation(1, 2, 1, KV_SELECTOR(Listener::onEnd), listener, 10, false, true));
    runner.stepSeconds(1.f);
    EXPECT_EQ(listener->ends, 1);
    EXPECT_EQ(s->getParent(), nullptr);
}

TEST_F(KVAnimationSpriteTest, WithoutATargetNoSelectorRuns) {
    RecordingSprite* s = sprite(2);
    // A selector without a target is accepted and the animation runs to its end as usual; there is
    // just nobody to call.
    ASSERT_TRUE(s->startAnimation(1, 2, 1, KV_SELECTOR(Listener::onEnd), nullptr, 10, false, false));
    runner.stepSeconds(1.f);
    EXPECT_FALSE(s->isAnimating());
    EXPECT_EQ(listener->ends, 0);
}

// ---- long frames ----

TEST_F(KVAnimationSpriteTest, ALongFrameShowsSeveralFrames) {
    RecordingSprite* s = sprite(5);
    // One step of this runner lasts 0.35 s, which at an interval of 0.1 s covers three frame
    // changes. All three have to be shown in turn rather than skipped to the last.
    engine::HeadlessRunner slow(0.35f);
    ASSERT_TRUE(s->startAnimation(1, 5, -1, SEL_CallFunc(nullptr), nullptr, 10, false, false));
    slow.step(1);
    EXPECT_EQ(s->shown, (std::vector<int>{0, 1, 2}));
}

TEST_F(KVAnimationSpriteTest, APingPongTurnEndsTheUpdateAndTheRestWaits) {
    RecordingSprite* s = sprite(3);
    ASSERT_TRUE(s->startAnimation(1, 3, -1, SEL_CallFunc(nullptr), nullptr, 10, true, false));
    // A step of 0.55 s covers five changes at 0.1 s each. The turn at index 2 ends the update
    // after three, and the remaining 0.25 s are carried over to the next one.
    engine::HeadlessRunner slow(0.55f);
    slow.step(1);
    EXPECT_EQ(s->shown, (std::vector<int>{0, 1, 2})) << "turned at the last frame: no more this update";
    s->shown.clear();
    engine::HeadlessRunner quick(0.01f);
    quick.step(1);  // 0.26 s owed: two more frames
    EXPECT_EQ(s->shown, (std::vector<int>{1, 0}));
}

// ---- the frame interval ----

TEST_F(KVAnimationSpriteTest, TheIntervalIsTheReciprocalOfTheFrameRate) {
    RecordingSprite* s = sprite(2);
    ASSERT_TRUE(s->startAnimation(1, 2, -1, SEL_CallFunc(nullptr), nullptr, 3, false, false));
    EXPECT_FLOAT_EQ(s->getFrameInterval(), 1.f / 3.f);
    // Going on to 1.1 s leaves room for rounding around the third change, yet stays short of the
    // fourth at 4/3 s.
    runner.stepSeconds(1.1f);  // changes at 1/3, 2/3 and 1 s
    EXPECT_EQ(s->shown.size(), 3u);
}

TEST_F(KVAnimationSpriteTest, FrameRateMinusOneKeepsThePreviousInterval) {
    RecordingSprite* s = sprite(2);
    ASSERT_TRUE(s->startAnimation(1, 2, -1, SEL_CallFunc(nullptr), nullptr, 10, false, false));
    // This start gives no rate of its own, so the 0.1 s from the start before it stays in force.
    ASSERT_TRUE(s->startAnimation(1, 2, -1, SEL_CallFunc(nullptr), nullptr, KVAnimationSprite::kKeepFrameRate, false,
                                  false));
    s->shown.clear();
    runner.stepSeconds(0.55f);
    // Changes at 0.1 to 0.5 s make five. An interval that had fallen back to a fifth of a second
    // would give only two.
    EXPECT_EQ(s->shown.size(), 5u);
}

TEST_F(KVAnimationSpriteTest, BeforeAnyFrameRateTheIntervalIsAFifthOfASecond) {
    RecordingSprite* s = sprite(2);
    ASSERT_TRUE(s->startAnimation(1, 2, -1, SEL_CallFunc(nullptr), nullptr, KVAnimationSprite::kKeepFrameRate, false,
                                  false));
    runner.stepSeconds(1.1f);
    // No start has given a rate yet, so the interval is 0.2 s and the changes come at 0.2, 0.4,
    // 0.6, 0.8 and 1.0 s.
    EXPECT_EQ(s->shown.size(), 5u);
}

// Ranges are judged against the three frames of the sprite in the test, counted from 1: a range up
// to 4 runs past the end and one from 0 starts too early. A rate of 0 or -5 is refused even though
// its range is good.
struct RefusedCase {
    const char* name;
    int from, to, fps;
    // Test output names the case (and never prints its padding bytes).
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedStartTest : public KVAnimationSpriteTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedStartTest, ChangesNothing) {
    const RefusedCase& c = GetParam();
    RecordingSprite* s = sprite(3);
    ASSERT_TRUE(s->startAnimation(1, 3, -1, SEL_CallFunc(nullptr), nullptr, 10, false, false));
    // The refused call asks for a single pass. Had any of it been taken over, the endless
    // animation started above could stop or change its interval.
    EXPECT_FALSE(s->startAnimation(c.from, c.to, 1, SEL_CallFunc(nullptr), nullptr, c.fps, false, false));
    EXPECT_TRUE(s->isAnimating());
    EXPECT_FLOAT_EQ(s->getFrameInterval(), 0.1f);
    runner.stepSeconds(0.35f);
    // No time passed before the refused start, so 0.35 s at the old interval shows the first three
    // frames from the beginning.
    EXPECT_EQ(s->shown, (std::vector<int>{0, 1, 2})) << "the running animation goes on";
}

INSTANTIATE_TEST_SUITE_P(Animation, RefusedStartTest,
                         ::testing::Values(RefusedCase{"ZeroFrameRate", 1, 2, 0},
                                           RefusedCase{"NegativeFrameRate", 1, 2, -5},
                                           RefusedCase{"RangeBeyondTheFrames", 1, 4, 10},
                                           RefusedCase{"RangeBeforeTheFirst", 0, 2, 10}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// ---- selectors ----

TEST_F(KVAnimationSpriteTest, ASelectorOfTheOtherKindStaysAfterAFinishedAnimation) {
    RecordingSprite* s = sprite(2);
    ASSERT_TRUE(s->startAnimation(1, 2, 1, KV_SELECTOR(Listener::onEnd), listener, 10, false, false));
    runner.stepSeconds(1.f);
    // Starting after a finished animation sets the node-taking selector but leaves the earlier
    // plain one in place. The second end therefore calls both, which makes onEnd count 2 and
    // onEndWith count 1.
    ASSERT_TRUE(s->startAnimation(1, 2, 1, KV_SELECTOR(Listener::onEndWith), listener, 10, false, false));
    runner.stepSeconds(1.f);
    EXPECT_EQ(listener->ends, 2);
    EXPECT_EQ(listener->endsWithNode, 1);
}

TEST_F(KVAnimationSpriteTest, InterruptingARunningAnimationDropsItsSelector) {
    RecordingSprite* s = sprite(2);
    ASSERT_TRUE(s->startAnimation(1, 2, 1, KV_SELECTOR(Listener::onEnd), listener, 10, false, false));
    // The first animation is still running here, and starting over it drops its selector. Only the
    // new one is called, unlike after an animation that has finished.
    ASSERT_TRUE(s->startAnimation(1, 2, 1, KV_SELECTOR(Listener::onEndWith), listener, 10, false, false));
    runner.stepSeconds(1.f);
    EXPECT_EQ(listener->ends, 0);
    EXPECT_EQ(listener->endsWithNode, 1);
}

TEST_F(KVAnimationSpriteTest, StopHaltsWithoutCallingBack) {
    RecordingSprite* s = sprite(3);
    ASSERT_TRUE(s->startAnimation(1, 3, 1, KV_SELECTOR(Listener::onEnd), listener, 10, false, false));
    // One frame has shown by 0.15 s, so the stop comes in the middle of the pass. The second that
    // follows would be long enough to finish it if anything were still running.
    runner.stepSeconds(0.15f);
    s->stopAnimaiton();
    s->shown.clear();
    runner.stepSeconds(1.f);
    EXPECT_TRUE(s->shown.empty());
    EXPECT_EQ(listener->ends, 0);
}

// ---- frame lists ----

TEST_F(KVAnimationSpriteTest, AnEmptyFrameListIsRefused) {
    // An empty list and a null one are treated alike: no sprite is made, so callers have to check
    // the result.
    EXPECT_EQ(KVAnimationSprite::createWithFrames(KVAnimationSprite::FrameList::create()), nullptr);
    EXPECT_EQ(KVAnimationSprite::createWithFrames(nullptr), nullptr);
}

TEST_F(KVAnimationSpriteTest, AddingFramesShowsTheChosenOneAtOnce) {
    KVAnimationSprite* s = KVAnimationSprite::createWithFrames(frames(3));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getFrameCount(), 3);
    // Without a chosen index the sprite shows the first frame of its list.
    EXPECT_EQ(s->getDisplayedFrameIndex(), 0);
    // The new list replaces the old one, so the count becomes 4 and not 7. The second argument is
    // an index from 0, unlike the range given to startAnimation.
    EXPECT_TRUE(s->addFrames(frames(4), 2));
    EXPECT_EQ(s->getDisplayedFrameIndex(), 2);
    // Index 2 does not exist in a list of two frames. The call fails and the four frames added
    // before stay.
    EXPECT_FALSE(s->addFrames(frames(2), 2));
    EXPECT_EQ(s->getFrameCount(), 4);
}

}  // namespace
