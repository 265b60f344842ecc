#pragma once
// A skeletal animation on screen: the bones of one armature of a loaded skeleton, posed
// by its ArmatureAnimation every frame.
//
// A pose is worked out only when something needs it: the draw, or a question about a
// bone (its place, its display, its box). Until then a frame's pose is only noted, so an
// armature nobody looks at costs its playhead and nothing more; what a caller reads is
// always the pose of the latest frame.
//
// Content size is the box of the displays shown in the setup pose; the default anchor
// is the skeleton's origin inside that box, so setPosition places the origin (anchor
// (0.5, 0.5) centres the box instead). Mirroring is a negative scale, as for any node.
// setColor and setOpacity reach every display, child armatures included.
//
// The armature advances in its own per-frame update, which pauses when the node leaves
// the running scene like every node's callbacks.

#include <cstdint>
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

    // Poses every bone for `frame` of `movement` (null: the setup pose), worked out when
    // first needed.
    void applyPose(const MovementData* movement, float frame);
    // Works out the noted pose of bone `index` and its parents, if not done yet.
    void poseBone(size_t index) const;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    Armature();

private:
    const ArmatureData& data() const { return _skeleton->armatures[static_cast<size_t>(_armatureIndex)]; }
    void buildBones();
    void measureSetupPose();

    std::shared_ptr<const SkeletonData> _skeleton;
    int _armatureIndex = -1;
    std::vector<RefPtr<Bone>> _bones;
    std::unordered_map<std::string, Bone*> _boneByName;
    // The noted pose, and per bone the pose it was last worked out for.
    const MovementData* _poseMovement = nullptr;
    float _poseFrame = 0.f;
    uint64_t _poseSerial = 1;
    mutable std::vector<uint64_t> _bonePoseSerial;
    mutable std::vector<AffineTransform> _skeletonSpace;  // per bone, kept for its children
    mutable std::vector<float> _chainOpacity;
    Vec2 _origin;
    std::unique_ptr<ArmatureAnimation> _animation;
};

}  // namespace engine
