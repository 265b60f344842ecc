// Bone poses at known frames of the fixture's movements: linear and eased tweens,
// carried values, stepping display and z, holding outside the keys.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/armature/ArmatureParser.h"
#include "engine/armature/Pose.h"
#include "engine/armature/ArmatureFixture.h"

using namespace engine;

namespace {

class PoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto loaded = loadSkeletonFile(armatureFixture("arm.xml"));
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        skeleton = std::move(loaded).value();
    }
    BonePose pose(const char* movement, const char* bone, float frame) const {
        const ArmatureData& a = skeleton.armatures[0];
        const int b = a.boneIndex(bone);
        return poseAt(a.bones[static_cast<size_t>(b)], b, &a.movements[static_cast<size_t>(a.movementIndex(movement))],
                      frame);
    }
    SkeletonData skeleton;
};

struct RotationCase {
    float frame;
    float rotation;
};

class SwingRotation : public PoseTest, public ::testing::WithParamInterface<RotationCase> {};

// swing: 0° → 90° linear over frames 0..10, then 90° → 0° quadOut over 10..20.
TEST_P(SwingRotation, FollowsTheEarlierKeysEasing) {
    EXPECT_NEAR(pose("swing", "upper", GetParam().frame).rotation, GetParam().rotation, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, SwingRotation,
                         ::testing::Values(RotationCase{0, 0}, RotationCase{2.5f, 22.5f}, RotationCase{5, 45},
                                           RotationCase{10, 90},
                                           // quadOut at t = 0.5 has covered 75 % of the way
                                           RotationCase{15, 90 - 0.75f * 90}, RotationCase{18, 90 - 0.96f * 90},
                                           RotationCase{20, 0}, RotationCase{25, 0}));

TEST_F(PoseTest, OffsetsAddToTheSetupPoseAndScalesMultiply) {
    // wave: y 0 → 10 → 0 with scaleX 1 → 2, the last key keeping scaleX 2.
    BonePose quarter = pose("wave", "upper", 7.5f);
    EXPECT_NEAR(quarter.y, 5.f, 1e-4);
    EXPECT_NEAR(quarter.scaleX, 1.5f, 1e-4);
    BonePose late = pose("wave", "upper", 22.5f);
    EXPECT_NEAR(late.y, 5.f, 1e-4);
    EXPECT_NEAR(late.scaleX, 2.f, 1e-4);
    // The lower bone has no track in wave: its setup pose (30, 0) in the parent.
    BonePose lower = pose("wave", "lower", 7.5f);
    EXPECT_EQ(lower.x, 30.f);
    EXPECT_EQ(lower.display, 0);
}

TEST_F(PoseTest, DisplayAndZStepAndStepEasingHoldsUntilTheNextKey) {
    EXPECT_EQ(pose("swing", "lower", 9.9f).display, 0);
    EXPECT_EQ(pose("swing", "lower", 10.f).display, 1);
    // tuck eases by step: x jumps to 8 and z to 5 at frame 4; opacity is carried.
    BonePose before = pose("tuck", "upper", 3.9f);
    EXPECT_EQ(before.x, 0.f);
    EXPECT_EQ(before.z, 1);
    EXPECT_EQ(before.opacity, 128);
    BonePose after = pose("tuck", "upper", 4.f);
    EXPECT_EQ(after.x, 8.f);
    EXPECT_EQ(after.z, 5);
    EXPECT_EQ(after.opacity, 128);
    EXPECT_EQ(pose("tuck", "tool", 0.f).display, -1);
}

TEST(Easing, EndsMeetTheKeysAndBackOutOvershoots) {
    for (Easing e : {Easing::Linear, Easing::QuadIn, Easing::QuadOut, Easing::QuadInOut, Easing::SineInOut,
                     Easing::BackOut}) {
        SCOPED_TRACE(easingName(e));
        EXPECT_NEAR(applyEasing(e, 0.f), 0.f, 1e-6);
        EXPECT_NEAR(applyEasing(e, 1.f), 1.f, 1e-6);
        EXPECT_EQ(easingFromName(easingName(e)), e);
    }
    EXPECT_NEAR(applyEasing(Easing::QuadIn, 0.5f), 0.25f, 1e-6);
    EXPECT_NEAR(applyEasing(Easing::SineInOut, 0.5f), 0.5f, 1e-6);
    EXPECT_GT(applyEasing(Easing::BackOut, 0.8f), 1.f);
    EXPECT_EQ(applyEasing(Easing::Step, 0.99f), 0.f);
    EXPECT_FALSE(easingFromName("QuadIn").has_value()) << "names are case-sensitive";
}

TEST(PoseTransform, RotationIsClockwiseLikeNodes) {
    // +x turned 90° clockwise in a y-up space points down.
    Vec2 p = makeTransform(0, 0, 90, 1, 1).apply({1, 0});
    EXPECT_NEAR(p.x, 0.f, 1e-6);
    EXPECT_NEAR(p.y, -1.f, 1e-6);
    Node n;
    n.setRotation(90);
    Vec2 q = n.nodeToParentTransform().apply({1, 0});
    EXPECT_NEAR(q.x, p.x, 1e-6);
    EXPECT_NEAR(q.y, p.y, 1e-6);
}

}  // namespace
