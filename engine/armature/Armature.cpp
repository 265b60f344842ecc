/*
 * Builds one bone per entry of the skeleton data, then works out poses lazily. applyPose only
 * records a movement and frame and raises a serial; poseBone compares that serial with the one
 * stored per bone and computes what is out of date, parents first. Drawing poses every bone before
 * the children are visited, because a pose also sets their z-order. The skeleton has to be in
 * place before anything reads data(), and the per-bone caches are mutable so that const queries
 * can fill them.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/DataErrors.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
namespace {

// Bones draw by z, then file order: both go into the child's z-order. The parser keeps
// bone counts below this and |z| small enough for the product to fit.
constexpr int kBoneSlots = 1024;

// With 1024 slots per z step, z 2 and bone 5 give 2053, while z 1 and bone 1023 give 2047, so z
// decides first and file order breaks ties. The product is taken in long long so that it cannot
// overflow before the clamp.
int drawOrder(int z, int boneIndex) {
    const long long order = static_cast<long long>(z) * kBoneSlots + boneIndex;
    return static_cast<int>(std::clamp<long long>(order, INT_MIN, INT_MAX));
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

Size frameSize(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(name);
    return frame ? frame->getOriginalSize() : Size();
}

}  // namespace

Armature::Armature() = default;
// Bones are reference counted and may outlive the armature if someone else retains one, so each is
// detached while the armature's members still exist.
Armature::~Armature() {
    for (const RefPtr<Bone>& bone : _bones) bone->detachFromArmature();
}

Armature* Armature::create(const std::string& name) { return createAutoreleased<Armature>(name); }

Armature* Armature::create(std::shared_ptr<const SkeletonData> skeleton, int armatureIndex) {
    return createAutoreleased<Armature>(std::move(skeleton), armatureIndex);
}

bool Armature::init(const std::string& name) {
    const ArmatureDataManager::Entry* entry = ArmatureDataManager::getInstance().find(name);
    if (!entry) {
        DataErrors::report("armature '" + name + "': no loaded file defines it");
        return false;
    }
    return init(entry->skeleton, entry->armatureIndex);
}

bool Armature::init(std::shared_ptr<const SkeletonData> skeleton, int armatureIndex) {
    if (!Node::init() || !skeleton || armatureIndex < 0 ||
        static_cast<size_t>(armatureIndex) >= skeleton->armatures.size()) {
        return false;
    }
    _skeleton = std::move(skeleton);
    _armatureIndex = armatureIndex;
    _animation = std::make_unique<ArmatureAnimation>(this);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    buildBones();
    // buildBones returns early when a bone cannot be created; the shorter list is the only sign of
    // it.
    if (_bones.size() != data().bones.size()) return false;
    measureSetupPose();
    // Only notes the setup pose. No bone is worked out until something asks for it.
    applyPose(nullptr, 0.f);
    return true;
}

void Armature::buildBones() {
    const size_t count = data().bones.size();
    _skeletonSpace.resize(count);
    _chainOpacity.resize(count);
    // Serial 0 never matches the first pose, as _poseSerial starts at 1, so every bone begins out
    // of date.
    _bonePoseSerial.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        Bone* bone = Bone::create(this, _skeleton, _armatureIndex, static_cast<int>(i));
        if (!bone) return;
        addChild(bone, drawOrder(data().bones[i].z, static_cast<int>(i)));
        _bones.emplace_back(bone);
        _boneByName[bone->getName()] = bone;
    }
}

// The origin is the negated minimum corner of the box. A box from (-50, -10) sized 100 by 200
// gives origin (50, 10) and anchor (0.5, 0.05). A side of zero length gets anchor 0 instead of a
// division by zero.
void Armature::measureSetupPose() {
    Bounds bounds;
    addSetupBounds(*_skeleton, _armatureIndex, frameSize, AffineTransform::identity(), bounds);
    if (bounds.empty) {
        _origin = Vec2();
        setContentSize(Size());
        setAnchorPoint(Vec2());
        return;
    }
    const Rect& box = bounds.rect;
    _origin = Vec2(-box.getMinX(), -box.getMinY());
    setContentSize(box.size);
    setAnchorPoint({box.size.width > 0.f ? _origin.x / box.size.width : 0.f,
                    box.size.height > 0.f ? _origin.y / box.size.height : 0.f});
}

// Raising the serial makes every bone out of date at once, without touching any of them. The
// movement is kept as a plain pointer, so it must outlive its use here.
void Armature::applyPose(const MovementData* movement, float frame) {
    _poseMovement = movement;
    _poseFrame = frame;
    ++_poseSerial;
}

void Armature::poseBone(size_t index) const {
    if (index >= _bones.size() || _bonePoseSerial[index] == _poseSerial) return;
    const BoneData& boneData = data().bones[index];
    const int parent = boneData.parentIndex;
    // The parent's transform and opacity are read below, so they must belong to this pose. The
    // recursion ends at a root or at the first ancestor already up to date.
    if (parent >= 0) poseBone(static_cast<size_t>(parent));
    const BonePose pose = poseAt(boneData, static_cast<int>(index), _poseMovement, _poseFrame);
    const AffineTransform& parentSpace =
        parent >= 0 ? _skeletonSpace[static_cast<size_t>(parent)] : AffineTransform::identity();
    _skeletonSpace[index] = parentSpace.concat(poseTransform(pose));
    // A bone fades with its parents, as its place follows theirs.
    const float parentOpacity = parent >= 0 ? _chainOpacity[static_cast<size_t>(parent)] : 255.f;
    // Kept as a float down the chain so that rounding happens once per bone, in toByte. A parent
    // at 128 and a child at 128 give about 64.25, shown as 64.
    _chainOpacity[index] = parentOpacity * static_cast<float>(pose.opacity) / 255.f;
    _bonePoseSerial[index] = _poseSerial;
    // Shifts skeleton space so that the setup box's minimum corner falls on the node's (0, 0).
    const AffineTransform toNode = makeTransform(_origin.x, _origin.y, 0.f, 1.f, 1.f);
    Bone* bone = _bones[index].get();
    bone->applyPose(pose, toNode.concat(_skeletonSpace[index]), toByte(_chainOpacity[index]));
    bone->setZOrder(drawOrder(pose.z, static_cast<int>(index)));
}

Bone* Armature::getBone(const std::string& name) const {
    auto it = _boneByName.find(name);
    return it == _boneByName.end() ? nullptr : it->second;
}

void Armature::addPoseBounds(const AffineTransform& nodeToTarget, Bounds& bounds) const {
    for (const RefPtr<Bone>& bone : _bones) bone->addDisplayBounds(nodeToTarget.concat(bone->nodeToArmatureTransform()), bounds);
}

Rect Armature::getBoundingBox() const {
    const AffineTransform toParent = nodeToParentTransform();
    Bounds bounds;
    addPoseBounds(toParent, bounds);
    // With nothing shown, the result is a zero-sized rect at the skeleton's origin, not at the
    // parent's (0, 0).
    if (bounds.empty) return {toParent.apply(_origin), Size()};
    return bounds.rect;
}

Rect Armature::getBoneBoundingBox(const std::string& boneName) const {
    Bone* bone = getBone(boneName);
    return bone ? bone->getDisplayBoundingBox() : Rect();
}

Rect Armature::getBoneBoundingBoxInParent(const std::string& boneName) const {
    Bone* bone = getBone(boneName);
    if (!bone) return Rect();
    const AffineTransform toParent = nodeToParentTransform().concat(bone->nodeToArmatureTransform());
    Bounds bounds;
    bone->addDisplayBounds(toParent, bounds);
    if (bounds.empty) return {toParent.apply(Vec2()), Size()};
    return bounds.rect;
}

void Armature::onEnter() {
    Node::onEnter();
    // Scheduled here rather than at creation: a removal with cleanup drops every callback,
    // and an armature added again must move again.
    scheduleUpdate();
}

void Armature::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A hidden armature returns before any posing, so its noted pose stays pending.
    if (!isVisible()) return;
    // Every bone before the children are sorted: the pose sets their drawing order.
    for (size_t i = 0; i < _bones.size(); ++i) poseBone(i);
    Node::visit(renderer, parentToWorld);
}

void Armature::update(float dt) {
    RefPtr<Armature> keepAlive(this);  // a listener may remove and release the armature
    _animation->update(dt);
}

}  // namespace engine
