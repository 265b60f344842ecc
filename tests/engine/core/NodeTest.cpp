/*
 * Exercises the node tree on a live director: child order, reference counts, coordinate
 * conversion, scene changes and cascading colour. Most tests hang nodes on the fixture's scene and
 * step the runner, since scene swaps and pool drains happen as frames run. Nodes come from their
 * factories autoreleased, so a test that needs one beyond the next step must retain it or give it
 * an owner.
 */
#include <gtest/gtest.h>

#include "engine/core/Array.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/render/RecordingRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Tags stand in for identity, so a whole child order can be compared as one list of numbers.
std::vector<int> tagsInOrder(Node* parent) {
    std::vector<int> tags;
    for (Node* c : parent->getChildren()) tags.push_back(c->getTag());
    return tags;
}

// Counts frames while it is scheduled, so tests can see when it is frozen.
struct Ticker : Node {
    int ticks = 0;
    bool init() override {
        // Scheduling in init, before the node has a parent, is enough: the ticks start once it is
        // in the running scene.
        scheduleUpdate();
        return true;
    }
    void update(float) override { ++ticks; }
};
}  // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 2, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 2, 3);
    parent->addChild(Node::create(), 0, 4);
    // Sorted by z this is -1, 0, 2, 2; tags 1 and 3 share z 2 and keep the order in which they
    // were added.
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{2, 4, 1, 3}));

    // Reordering to an equal z puts the child after the others of that z.
    parent->reorderChild(parent->getChildByTag(1), 2);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{2, 4, 3, 1}));
    parent->removeChildByTag(4);
    EXPECT_EQ(tagsInOrder(parent), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
}

TEST_F(NodeTest, ParentsKeepChildrenAndThePoolDropsUnownedObjects) {
    Node* orphan = Node::create();
    // This reference is all that keeps the orphan alive once the pool lets go, hence the matching
    // release below.
    orphan->retain();
    Node* kept = Node::create();
    scene->addChild(kept);
    runner.step(1);  // drains the pool
    EXPECT_EQ(orphan->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);  // only the parent holds it now
    orphan->release();

    auto* list = Array<Node>::create();
    // The list is autoreleased too; without this retain the next step would drop it and its hold
    // on the element.
    list->retain();
    Node* element = Node::create();
    list->addObject(element);
    runner.step(1);
    EXPECT_EQ(element->getReferenceCount(), 1u);
    list->release();
}

TEST_F(NodeTest, WorldConversionFollowsPositionAnchorScaleAndMirroring) {
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 100);
    scene->addChild(n);
    EXPECT_EQ(n->convertToWorldSpace({50, 25}), Vec2(200, 100));
    // The anchor sits at (50, 25) and lands on the position, so the origin is 200 - 50 and 100 -
    // 25.
    EXPECT_EQ(n->convertToWorldSpace({0, 0}), Vec2(150, 75));

    n->setScaleX(-1);  // mirrored: the left edge lands on the right
    // Mirroring flips the offset from the anchor: -50 becomes +50, giving x = 250, while y stays
    // as it was.
    EXPECT_EQ(n->convertToWorldSpace({0, 0}), Vec2(250, 75));
    Vec2 back = n->convertToNodeSpace({250, 75});
    EXPECT_NEAR(back.x, 0.f, 1e-4);
    EXPECT_NEAR(back.y, 0.f, 1e-4);

    n->setScaleX(1);
    n->setRotation(90);  // clockwise: local +x points down the screen
    // The point is 50 to the right of the anchor; a clockwise quarter turn makes that 50
    // downwards, so (200, 100) becomes (200, 50).
    Vec2 p = n->convertToWorldSpace({100, 25});
    EXPECT_NEAR(p.x, 200.f, 1e-3);
    EXPECT_NEAR(p.y, 50.f, 1e-3);
    // The box encloses the turned node, so its width and height trade places. Tolerances absorb
    // the rounding in the sine and cosine.
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.size.width, 50.f, 1e-3);
    EXPECT_NEAR(box.size.height, 100.f, 1e-3);
}

TEST_F(NodeTest, PushedSceneFreezesTheOneBelowAndPopResumesIt) {
    auto* ticker = createAutoreleased<Ticker>();
    scene->addChild(ticker);
    int moves = 0;
    ticker->schedule([&](float) { ++moves; }, "move");
    runner.step(3);
    ASSERT_EQ(ticker->ticks, 3);
    ASSERT_EQ(moves, 3);

    Director::getInstance()->pushScene(Scene::create());
    runner.step(1);  // the swap happens after this frame's updates
    // Counts are taken after the swap frame, in which the ticker may still have run, so only truly
    // frozen frames are compared.
    int frozenTicks = ticker->ticks, frozenMoves = moves;
    runner.step(5);
    EXPECT_EQ(ticker->ticks, frozenTicks);
    EXPECT_EQ(moves, frozenMoves);
    EXPECT_FALSE(ticker->isRunning());

    Director::getInstance()->popScene();
    // This frame only performs the pop; the ticker was still frozen during its updates, so just
    // the two frames after it are counted.
    runner.step(1);
    runner.step(2);
    EXPECT_EQ(ticker->ticks, frozenTicks + 2);
    EXPECT_EQ(moves, frozenMoves + 2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
}

TEST_F(NodeTest, PoppingTheLastSceneLeavesItRunning) {
    // Quitting is `end`'s job: a stray pop (a screen's second Back) must not empty the
    // stack and close the game without a word.
    Director* director = Director::getInstance();
    ASSERT_EQ(director->getSceneStackSize(), 1u);
    director->popScene();
    runner.step(2);
    EXPECT_FALSE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), scene);
    EXPECT_EQ(director->getSceneStackSize(), 1u);
}

TEST_F(NodeTest, ReplacedSceneIsCleanedUpAndReleased) {
    auto* ticker = createAutoreleased<Ticker>();
    // Keeps the ticker readable after its scene is destroyed; a final count of 1 shows that the
    // scene gave up its own reference.
    ticker->retain();
    scene->addChild(ticker);
    Director::getInstance()->replaceScene(Scene::create());
    runner.step(2);
    EXPECT_EQ(ticker->getReferenceCount(), 1u);  // the old scene is gone
    int ticks = ticker->ticks;
    runner.step(2);
    EXPECT_EQ(ticker->ticks, ticks);  // cleanup unscheduled it for good
    ticker->release();
}

TEST_F(NodeTest, CascadingColourTintsTheSubtree) {
    struct Probe : Node {
        Color3B seen;
        uint8_t seenOpacity = 0;
        // Displayed values are worked out during the visit, so the probe copies them at the moment
        // it is drawn.
        void draw(Renderer&, const AffineTransform&) override {
            seen = getDisplayedColor();
            seenOpacity = getDisplayedOpacity();
        }
    };
    RecordingRenderer renderer;
    Node* parent = Node::create();
    auto* child = createAutoreleased<Probe>();
    parent->addChild(child);
    parent->setColor({255, 128, 0});
    parent->setOpacity(128);
    parent->visit(renderer, AffineTransform::identity());
    // Both cascades are off until enabled, so the parent's tint does not reach the child.
    EXPECT_EQ(child->seen, Color3B::WHITE);

    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->visit(renderer, AffineTransform::identity());
    EXPECT_EQ(child->seen, Color3B(255, 128, 0));
    EXPECT_EQ(child->seenOpacity, 128);
}
