#pragma once
// One bone of an armature node: its pose, its world transform and the display it shows.
//
// Bones are children of their armature in drawing order (z, then file order); the
// bone hierarchy is the armature's own, so a bone's node transform stays the identity
// and the armature hands each bone its place through `nodeToArmatureTransform`. Every
// display is a child of the bone (a Sprite for a picture, an Armature for a child
// armature) and only the current one is visible; display −1 shows none. Colour and
// opacity cascade from the armature through the bone into what it shows.

#include <memory>
#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"
#include "engine/armature/Pose.h"
#include "engine/core/Node.h"

namespace engine {

class Armature;
struct Bounds;

class Bone : public Node {
public:
    // Built by the armature; `skeleton` must outlive the bone (the armature keeps it).
    static Bone* create(Armature* owner, const std::shared_ptr<const SkeletonData>& skeleton, int armatureIndex,
                        int boneIndex);
    bool init(Armature* owner, const std::shared_ptr<const SkeletonData>& skeleton, int armatureIndex, int boneIndex);

    const std::string& getName() const { return _data->name; }
    const BoneData& getBoneData() const { return *_data; }
    int getBoneIndex() const { return _index; }
    Armature* getArmature() const { return _owner; }
    Bone* getParentBone() const;

    // The node shown now (a Sprite or an Armature), null when nothing is shown.
    Node* getDisplayRenderNode() const;
    // The child armature the bone shows. While it shows nothing (display −1) this is the
    // one a later key reveals: the display it showed last, else its first child armature,
    // so a caller can choose that armature's movement before it appears. Null while it
    // shows a picture, or when it has no child armature.
    Armature* getChildArmature() const;
    int getDisplayIndex() const;
    size_t getDisplayCount() const { return _displays.size(); }
    Node* getDisplayNode(int index) const;

    const BonePose& getPose() const;
    // Bone space → the armature's node space (origin at the lower left of its content).
    const AffineTransform& nodeToArmatureTransform() const;
    AffineTransform boneToWorldTransform() const;
    Vec2 getWorldPosition() const { return boneToWorldTransform().apply(Vec2()); }

    // The shown display's box in the armature's node coordinates, following the current
    // pose; a bone showing nothing gives an empty box at its origin.
    Rect getDisplayBoundingBox() const;
    Rect getBoundingBox() const override { return getDisplayBoundingBox(); }
    // Adds the shown display's box, placed by `boneToTarget`.
    void addDisplayBounds(const AffineTransform& boneToTarget, Bounds& bounds) const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // The armature's pose step. `opacity` already carries the parent bones' opacity.
    void applyPose(const BonePose& pose, const AffineTransform& toArmature, uint8_t opacity);
    // The armature is going away: the bone keeps its last pose and asks it nothing more.
    void detachFromArmature() { _owner = nullptr; }

    Bone() = default;

private:
    // Every reader of the pose calls this first: the armature works poses out on demand.
    void catchUpPose() const;
    void showDisplay(int index);
    Node* makeDisplay(const std::shared_ptr<const SkeletonData>& skeleton, const DisplayData& d);

    Armature* _owner = nullptr;  // the armature holds its bones, not the other way round
    std::shared_ptr<const SkeletonData> _skeleton;  // keeps _data valid if the bone outlives its armature
    const BoneData* _data = nullptr;
    int _index = -1;
    int _displayIndex = -2;      // nothing chosen yet
    int _lastShown = -1;         // the display shown before the bone hid, −1 if none
    BonePose _pose;
    AffineTransform _toArmature;
    std::vector<RefPtr<Node>> _displays;
};

}  // namespace engine
