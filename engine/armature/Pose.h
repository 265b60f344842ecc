#pragma once
// The pose math of an armature, free of nodes and pictures: a bone's pose at a frame of
// a movement, the transforms of bones and displays, and the setup-pose bounds that give
// an armature its content size.
//
// Transforms follow the node convention: translate · rotate (degrees, clockwise) ·
// scale, in a y-up space; a bone's offset lies in its parent bone's space.

#include <functional>
#include <string>

#include "engine/armature/ArmatureData.h"
#include "engine/core/Geometry.h"

namespace engine {

struct BonePose {
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    int opacity = 255;
    int display = 0;
    int z = 0;
};

BonePose setupPose(const BoneData& bone);
// The pose of `bone` (index `boneIndex`) at `frame` of `movement`: keys tweened with the
// earlier key's easing, display and z stepping, the nearest key holding outside the
// keys. A bone without a track (or no movement) keeps its setup pose.
BonePose poseAt(const BoneData& bone, int boneIndex, const MovementData* movement, float frame);

AffineTransform makeTransform(float x, float y, float rotation, float scaleX, float scaleY);
AffineTransform poseTransform(const BonePose& pose);
// Where a display's origin lies in its bone's space (the picture's pivot sits on it).
AffineTransform displayTransform(const DisplayData& display);
// The picture of `size` around its pivot, in the display's own space.
Rect pictureRect(const DisplayData& display, const Size& size);

// A growing box; empty until the first rectangle.
struct Bounds {
    bool empty = true;
    Rect rect;
    void add(const Rect& r);
};

// Size of a sprite frame by name; zero for a frame that is not known.
using FrameSizeLookup = std::function<Size(const std::string& frameName)>;
// Every shown picture of the armature's setup pose (child armatures in theirs), placed
// by `root`, added to `bounds`.
void addSetupBounds(const SkeletonData& skeleton, int armatureIndex, const FrameSizeLookup& frameSize,
                    const AffineTransform& root, Bounds& bounds);

}  // namespace engine
