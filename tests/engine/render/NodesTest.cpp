// Drawing nodes as the renderer is asked to draw them: menu-item pictures by state,
// what a clipping node hands over for its stencil, and the stencil's own life.

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Makes an opaque white texture; these tests look at sizes, visibility and recorded calls, not at
// colours. The cast widens the product before it is multiplied out.
Texture2D* texture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    return Texture2D::createWithRGBA(px.data(), w, h);
}

class NodesTest : public EngineTest {
protected:
    // Records one frame of the scene, placed at the origin. The clipping test draws twice and
    // reads the draws from index 0 both times, so it relies on each frame starting with an empty
    // record.
    void draw() {
        rec.beginFrame();
        scene->visit(rec, AffineTransform::identity());
        rec.endFrame();
    }
    RecordingRenderer rec;
};

TEST_F(NodesTest, MenuItemShowsThePictureOfItsState) {
    Sprite* normal = Sprite::createWithTexture(texture(40, 20));
    Sprite* pressed = Sprite::createWithTexture(texture(40, 20));
    Sprite* off = Sprite::createWithTexture(texture(40, 20));
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, off, nullptr);
    ASSERT_NE(item, nullptr);
    // The item takes its size from the normal picture.
    EXPECT_EQ(item->getContentSize(), Size(40, 20));
    struct Case { bool enabled, selected; Node* shown; };
    // Disabled wins over selected: the last row is both and must show the disabled picture.
    const Case cases[] = {{true, false, normal}, {true, true, pressed}, {false, false, off}, {false, true, off}};
    for (const Case& c : cases) {
        // Each pass first returns the item to enabled and unselected, so no state carries over.
        // Selecting comes before disabling, so that selected() is called on an item that is still
        // enabled.
        item->setEnabled(true);
        item->unselected();
        if (c.selected) item->selected();
        item->setEnabled(c.enabled);
        for (Node* n : {static_cast<Node*>(normal), static_cast<Node*>(pressed), static_cast<Node*>(off)}) {
            // Checks all three pictures, so one left visible beneath the right one also fails.
            EXPECT_EQ(n->isVisible(), n == c.shown) << "enabled " << c.enabled << " selected " << c.selected;
        }
    }
}

// The same node stands for three states here. Code that hides the pictures of the other states
// after showing the current one would hide this one too.
TEST_F(NodesTest, OnePictureForEveryStateIsAddedOnceAndAlwaysShown) {
    Sprite* picture = Sprite::createWithTexture(texture(40, 20));
    MenuItemSprite* item = MenuItemSprite::create(picture, picture, picture, nullptr);
    EXPECT_EQ(item->getChildrenCount(), 1u);
    item->selected();
    EXPECT_TRUE(picture->isVisible());
    item->setEnabled(false);
    EXPECT_TRUE(picture->isVisible());
}

TEST_F(NodesTest, MissingPicturesFallBackToTheNormalOne) {
    Sprite* normal = Sprite::createWithTexture(texture(40, 20));
    // Both missing pictures are null here, so selecting and disabling must each leave the normal
    // one visible.
    MenuItemSprite* item = MenuItemSprite::create(normal, nullptr, nullptr);
    item->selected();
    EXPECT_TRUE(normal->isVisible());
    item->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(MenuItemSprite::create(nullptr, normal, nullptr), nullptr) << "no normal picture, no item";
}

TEST_F(NodesTest, ClippingDrawsContentThenMarksWithTheStencilInsideOneLayer) {
    DrawNode* stencil = DrawNode::create();
    const Vec2 tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    stencil->drawPolygon(tri, 3, Color4B(255, 255, 255, 255), 0, Color4B());
    stencil->setPosition(100, 50);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->addChild(Sprite::createWithTexture(texture(4, 4)));
    scene->addChild(clip);
    draw();
    // A single layer encloses both draws, so the stencil cuts only the clip's own content and not
    // what was drawn before it.
    ASSERT_EQ(rec.layerCalls(), (std::vector<RecordingRenderer::LayerCall>{RecordingRenderer::LayerCall::Begin,
                                                                            RecordingRenderer::LayerCall::End}));
    ASSERT_EQ(rec.draws().size(), 2u);
    EXPECT_EQ(rec.draws()[0].stencil, StencilMode::Off);
    // Erase removes the content where the stencil covers it, which makes the hole of an inverted
    // clip. Keep, checked after the switch below, leaves only the covered part.
    EXPECT_EQ(rec.draws()[1].stencil, StencilMode::Erase);
    // The triangle's second corner (10, 0) moved by the stencil's position (100, 50).
    EXPECT_EQ(rec.draws()[1].vertices[1].position, Vec2(110, 50)) << "the stencil is placed like any node";
    clip->setInverted(false);
    draw();
    EXPECT_EQ(rec.draws()[1].stencil, StencilMode::Keep);
    EXPECT_TRUE(rec.isBalanced());
}

TEST_F(NodesTest, StencilActionsRunOnlyWhileTheClippingNodeIsOnStage) {
    DrawNode* stencil = DrawNode::create();
    // Held by a reference because the clip has no parent before addChild() or after its removal,
    // and the frames stepped in between could let it go. The stencil is reached through a plain
    // pointer and depends on the clip.
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    // An endless action, so a scale that stands still can't mean that it has simply finished.
    stencil->runAction(RepeatForever::create(ScaleBy::create(0.1f, 2.f)));
    runner.step(10);
    EXPECT_EQ(stencil->getScale(), 1.f) << "not on stage yet";
    scene->addChild(clip.get());
    runner.step(10);
    const float grown = stencil->getScale();
    EXPECT_GT(grown, 1.f);
    // No cleanup is asked for, so the unchanged scale below shows an action paused, not one thrown
    // away.
    clip->removeFromParentAndCleanup(false);
    runner.step(10);
    EXPECT_EQ(stencil->getScale(), grown) << "paused off stage";
}

TEST_F(NodesTest, ProgressTimerClampsItsPercentage) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture(10, 10)));
    // Pairs of the value set and the value read back: both ends are included, and what lies beyond
    // them is moved to the nearer end.
    const std::pair<float, float> cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {150, 100}};
    for (auto [in, out] : cases) {
        timer->setPercentage(in);
        EXPECT_EQ(timer->getPercentage(), out) << in;
    }
    EXPECT_EQ(timer->getContentSize(), Size(10, 10));
}

// These functions report failure by returning null, so a caller has to check the result before
// using it.
TEST_F(NodesTest, SpriteFromAMissingPictureOrFrameIsNull) {
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

}  // namespace
