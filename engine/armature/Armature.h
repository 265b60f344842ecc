#pragma once
// A skeletal animation on screen: the bones of one armature of a loaded skeleton, posed
// by its ArmatureAnimation every frame.
//
// Content size is the box of the displays shown in the setup pose; the default anchor
// is the skeleton's origin inside that box, so setPosition places the origin (anchor
// (0.5, 0.5) centres the box instead). Mirroring is a negative scale, as for any node.
// setColor and setOpacity reach every display, child armatures included.
//
// The armature advances in its own per-frame update, which pauses when the node leaves
// the running scene like every node's callbacks.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/core/Node.h"

namespace engine {

class Armature : public Node {
public:
    // An armature loaded by ArmatureDataManager; null for a name it does not know.
    static Armature* create(const std::string& name);
    // Armature number `armatureIndex` of `skeleton`.
    static Armature* create(std::shared_ptr<const SkeletonData> skeleton, int armatureIndex);
    bool init(const std::string& name);
    bool init(std::shared_ptr<const SkeletonData> skeleton, int armatureIndex);
    ~Armature() override;

    const std::string& getName() const { return data().name; }
    const ArmatureData& getArmatureData() const { return data(); }
    const SkeletonData& getSkeletonData() const { return *_skeleton; }
    ArmatureAnimation* getAnimation() const { return _animation.get(); }

    // Null for a name the armature does not have.
    Bone* getBone(const std::string& name) const;
    // Every bone in file order (parents first).
    const std::vector<RefPtr<Bone>>& getBones() const { return _bones; }

    // The box of the displays shown in the current pose, in the parent's coordinates.
    Rect getBoundingBox() const override;
    // One bone's shown display in this node's coordinates (see Bone::getDisplayBoundingBox);
    // a zero rect for a bone the armature does not have.
    Rect getBoneBoundingBox(const std::string& boneName) const;
    // The same in the parent's coordinates (position, anchor, scale and mirroring applied).
    Rect getBoneBoundingBoxInParent(const std::string& boneName) const;
    // Where the skeleton's origin lies in this node's coordinates.
    const Vec2& getOriginInNode() const { return _origin; }
    // Adds the shown displays of the current pose, placed by `nodeToTarget`.
    void addPoseBounds(const AffineTransform& nodeToTarget, Bounds& bounds) const;

    // Poses every bone for `frame` of `movement` (null: the setup pose).
    void applyPose(const MovementData* movement, float frame);

    void onEnter() override;
    void update(float dt) override;

    Armature();

private:
    const ArmatureData& data() const { return _skeleton->armatures[static_cast<size_t>(_armatureIndex)]; }
    void buildBones();
    void measureSetupPose();

    std::shared_ptr<const SkeletonData> _skeleton;
    int _armatureIndex = -1;
    std::vector<RefPtr<Bone>> _bones;
    std::unordered_map<std::string, Bone*> _boneByName;
    std::vector<AffineTransform> _skeletonSpace;  // per bone, scratch of applyPose
    std::vector<float> _chainOpacity;
    Vec2 _origin;
    std::unique_ptr<ArmatureAnimation> _animation;
};

}  // namespace engine
