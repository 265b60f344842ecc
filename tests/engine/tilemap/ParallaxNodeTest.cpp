// Parallax children appear at ratio × the parallax node's absolute position + offset,
// following whatever moves its ancestors.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/tilemap/ParallaxNode.h"
#include "support/EngineFixture.h"

using engine::Vec2;

namespace {

// Moves a field layer and checks where the children of a ParallaxNode inside it end up. The node
// tree is scene, field, parallax node, then three children with their own ratios. Each test
// changes positions, calls draw so that the scene is visited, and then reads each child's origin
// in world space. Reading before the draw would show the placement of the previous visit.
Vec2 worldOrigin(engine::Node* n) { return n->nodeToWorldTransform().apply(Vec2(0, 0)); }

::testing::AssertionResult near(Vec2 got, Vec2 want) {
    // Ratios such as 0.4f are not exact in binary, so products are compared within a thousandth.
    if (std::fabs(got.x - want.x) < 1e-3f && std::fabs(got.y - want.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ") instead of (" << want.x << ", " << want.y << ")";
}

class Parallax : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        field = engine::Layer::create();
        scene->addChild(field);
        parallax = engine::ParallaxNode::create();
        field->addChild(parallax, -6);
        far = engine::Node::create();
        middle = engine::Node::create();
        ground = engine::Node::create();
        // The arguments after the child are its z order, its ratio and its offset. The y ratio is
        // 1 for all three, so they differ only in horizontal speed.
        parallax->addChild(far, -2, Vec2(0.4f, 1), Vec2(0, 0));
        parallax->addChild(middle, -1, Vec2(0.6f, 1), Vec2(0, 0));
        parallax->addChild(ground, 1, Vec2(1, 1), Vec2(0, 0));
    }
    // The recorded draws are thrown away; the visit is made for its effect on the children's
    // positions.
    void draw() {
        engine::RecordingRenderer r;
        r.beginFrame();
        scene->visit(r, engine::AffineTransform::identity());
    }

    engine::Layer* field = nullptr;
    engine::ParallaxNode* parallax = nullptr;
    engine::Node* far = nullptr;
    engine::Node* middle = nullptr;
    engine::Node* ground = nullptr;
};

struct CameraCase {
    Vec2 fieldPosition;
    Vec2 far, middle, ground;  // where each child appears on the screen
};

TEST_F(Parallax, BackgroundsScrollAtTheirRatioOfTheFieldsMovement) {
    // With the field at −2400, the far child appears at 0.4 × −2400 = −960 and the middle one at
    // 0.6 × −2400 = −1440.
    const CameraCase cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {{-400, 0}, {-160, 0}, {-240, 0}, {-400, 0}},
        {{-2400, -10}, {-960, -10}, {-1440, -10}, {-2400, -10}},
        {{-100, 0}, {-40, 0}, {-60, 0}, {-100, 0}},  // moving back
    };
    // The cases share one scene and run in order, so the last one, back from −2400 to −100, shows
    // that placement depends on the current position and does not add up over frames.
    for (const CameraCase& c : cases) {
        field->setPosition(c.fieldPosition);
        draw();
        EXPECT_TRUE(near(worldOrigin(far), c.far)) << c.fieldPosition.x;
        EXPECT_TRUE(near(worldOrigin(middle), c.middle)) << c.fieldPosition.x;
        EXPECT_TRUE(near(worldOrigin(ground), c.ground)) << c.fieldPosition.x;
    }
}

TEST_F(Parallax, OffsetsAddToTheScaledPositionAndTheNodesOwnPositionCounts) {
    engine::Node* sign = engine::Node::create();
    parallax->addChild(sign, 0, Vec2(0.5f, 0.25f), Vec2(10, 20));
    field->setPosition(60, 40);
    parallax->setPosition(40, 0);
    draw();
    // absolute position (100, 40): 0.5 × 100 + 10, 0.25 × 40 + 20
    EXPECT_TRUE(near(worldOrigin(sign), Vec2(60, 30)));
}

TEST_F(Parallax, ARemovedChildIsNoLongerPlaced) {
    // The child's ratio and offset have to go with it, or the next visit would still try to place
    // it. From here on the test does not touch the middle pointer.
    parallax->removeChild(middle);
    field->setPosition(-400, 0);
    draw();
    EXPECT_EQ(parallax->getChildrenCount(), 2u);
    EXPECT_TRUE(near(worldOrigin(far), Vec2(-160, 0)));
    parallax->removeAllChildren();
    // Visiting with no children left must work too.
    draw();
    EXPECT_EQ(parallax->getChildrenCount(), 0u);
}

}  // namespace
