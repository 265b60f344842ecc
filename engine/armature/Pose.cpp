/*
 * Works out where bones and pictures lie from plain data and a frame number, keeping no state
 * between calls. poseAt picks the keys around the frame, between blends them, and fromKey lays the
 * result over the bone's setup values. poseTransform turns a pose into a matrix, and
 * addSetupBounds chains such matrices down the bones and into child armatures to collect one box.
 */
#include "engine/armature/Pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// A key's position and rotation are offsets and its scales are factors: setup x 10 with key x 5
// gives 15, setup scale 2 with key scale 0.5 gives 1. Opacity, display and z replace the setup
// values.
BonePose fromKey(const BoneData& bone, const KeyData& k) {
    BonePose p;
    p.x = bone.x + k.x;
    p.y = bone.y + k.y;
    p.rotation = bone.rotation + k.rotation;
    p.scaleX = bone.scaleX * k.scaleX;
    p.scaleY = bone.scaleY * k.scaleY;
    p.opacity = k.opacity;
    p.display = k.display;
    p.z = k.z;
    return p;
}

KeyData between(const KeyData& a, const KeyData& b, float frame) {
    // poseAt passes a key at or before the frame and one strictly after it, so the divisor is
    // above zero. For keys at 10 and 20, frame 15 gives 0.5, which QuadIn turns into 0.25.
    const float t = applyEasing(a.easing, (frame - a.frame) / (b.frame - a.frame));
    KeyData k = a;  // display, z and easing step with the earlier key
    k.x = lerp(a.x, b.x, t);
    k.y = lerp(a.y, b.y, t);
    // Angles are blended as plain numbers, not the short way round: halfway from 350 to 10 is 180.
    k.rotation = lerp(a.rotation, b.rotation, t);
    k.scaleX = lerp(a.scaleX, b.scaleX, t);
    k.scaleY = lerp(a.scaleY, b.scaleY, t);
    const float opacity = std::round(lerp(static_cast<float>(a.opacity), static_cast<float>(b.opacity), t));
    k.opacity = static_cast<int>(std::clamp(opacity, 0.f, 255.f));  // backOut overshoots
    return k;
}

}  // namespace

BonePose setupPose(const BoneData& bone) {
    BonePose p;
    p.x = bone.x;
    p.y = bone.y;
    p.rotation = bone.rotation;
    p.scaleX = bone.scaleX;
    p.scaleY = bone.scaleY;
    p.opacity = bone.opacity;
    p.display = bone.display;
    p.z = bone.z;
    return p;
}

BonePose poseAt(const BoneData& bone, int boneIndex, const MovementData* movement, float frame) {
    if (!movement || boneIndex < 0 || static_cast<size_t>(boneIndex) >= movement->trackOfBone.size()) {
        return setupPose(bone);
    }
    const int track = movement->trackOfBone[static_cast<size_t>(boneIndex)];
    if (track < 0) return setupPose(bone);
    // A track that is present must hold at least one key, in ascending frame order; front, back
    // and the binary search rely on it.
    const std::vector<KeyData>& keys = movement->tracks[static_cast<size_t>(track)].keys;
    if (frame <= keys.front().frame) return fromKey(bone, keys.front());
    if (frame >= keys.back().frame) return fromKey(bone, keys.back());
    // The returns above leave the frame strictly inside the keys, so next − 1 and next both exist.
    // With keys at 0, 10 and 20, frame 10 picks the pair 10 and 20.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](float f, const KeyData& k) { return f < k.frame; });
    return fromKey(bone, between(*(next - 1), *next, frame));
}

AffineTransform makeTransform(float x, float y, float rotation, float scaleX, float scaleY) {
    const float rad = rotation * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    // Clockwise in a y-up space: +x turns towards −y.
    return {c * scaleX, -s * scaleX, s * scaleY, c * scaleY, x, y};
}

AffineTransform poseTransform(const BonePose& p) { return makeTransform(p.x, p.y, p.rotation, p.scaleX, p.scaleY); }

AffineTransform displayTransform(const DisplayData& d) {
    return makeTransform(d.x, d.y, d.rotation, d.scaleX, d.scaleY);
}

Rect pictureRect(const DisplayData& d, const Size& size) {
    // The pivot is a fraction of the size: 0.5, 0.5 on a 40 × 20 picture puts the lower left
    // corner at −20, −10.
    return {-d.pivotX * size.width, -d.pivotY * size.height, size.width, size.height};
}

void Bounds::add(const Rect& r) {
    // The first rectangle replaces the default one, which would otherwise be merged into the box.
    if (empty) {
        rect = r;
        empty = false;
        return;
    }
    const float minX = std::min(rect.getMinX(), r.getMinX());
    const float minY = std::min(rect.getMinY(), r.getMinY());
    const float maxX = std::max(rect.getMaxX(), r.getMaxX());
    const float maxY = std::max(rect.getMaxY(), r.getMaxY());
    rect = {minX, minY, maxX - minX, maxY - minY};
}

void addSetupBounds(const SkeletonData& skeleton, int armatureIndex, const FrameSizeLookup& frameSize,
                    const AffineTransform& root, Bounds& bounds) {
    const ArmatureData& armature = skeleton.armatures[static_cast<size_t>(armatureIndex)];
    std::vector<AffineTransform> world(armature.bones.size());
    for (size_t i = 0; i < armature.bones.size(); ++i) {
        const BoneData& bone = armature.bones[i];
        // world is filled in the same pass, so a parent must come before its children in the bone
        // list.
        const AffineTransform& parent = bone.parentIndex >= 0 ? world[static_cast<size_t>(bone.parentIndex)] : root;
        world[i] = parent.concat(poseTransform(setupPose(bone)));
        // The bone's transform is already stored, so children of a bone that shows nothing are
        // still placed correctly.
        if (bone.display < 0 || static_cast<size_t>(bone.display) >= bone.displays.size()) continue;
        const DisplayData& d = bone.displays[static_cast<size_t>(bone.display)];
        const AffineTransform placed = world[i].concat(displayTransform(d));
        if (d.type == DisplayData::Type::Armature) {
            // The recursion ends only if no armature contains itself, directly or through others.
            addSetupBounds(skeleton, d.armatureIndex, frameSize, placed, bounds);
            continue;
        }
        const Size size = frameSize(d.name);
        if (size.width > 0.f && size.height > 0.f) bounds.add(placed.applyToRect(pictureRect(d, size)));
    }
}

}  // namespace engine
