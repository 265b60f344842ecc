/*
 * Builds every display of a bone up front as a hidden child node, then switches between them by
 * visibility as poses arrive. Poses are pulled: a reader such as getPose, getChildArmature or
 * visit goes through catchUpPose, which asks the owning armature to pose this bone before the
 * stored fields are used. applyPose is the way results come back in, setting pose, transform,
 * shown display and opacity together. Once the owner is detached, readers answer from the last
 * stored values.
 */
#include "engine/armature/Bone.h"

#include "engine/armature/Armature.h"
#include "engine/render/Sprite.h"

namespace engine {

Bone* Bone::create(Armature* owner, const std::shared_ptr<const SkeletonData>& skeleton, int armatureIndex,
                   int boneIndex) {
    return createAutoreleased<Bone>(owner, skeleton, armatureIndex, boneIndex);
}

bool Bone::init(Armature* owner, const std::shared_ptr<const SkeletonData>& skeleton, int armatureIndex,
                int boneIndex) {
    if (!Node::init() || !owner || !skeleton) return false;
    _owner = owner;
    _skeleton = skeleton;
    // Neither index is checked here; the parser's promise that indexes are valid is what keeps
    // this access in range.
    _data = &skeleton->armatures[static_cast<size_t>(armatureIndex)].bones[static_cast<size_t>(boneIndex)];
    _index = boneIndex;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (const DisplayData& d : _data->displays) {
        Node* node = makeDisplay(skeleton, d);
        if (!node) return false;
        node->setVisible(false);
        addChild(node);
        _displays.emplace_back(node);
    }
    // _displayIndex starts at −2, so this first call gets past showDisplay's early return even
    // when the setup display is −1 or 0.
    _pose = setupPose(*_data);
    showDisplay(_pose.display);
    return true;
}

Node* Bone::makeDisplay(const std::shared_ptr<const SkeletonData>& skeleton, const DisplayData& d) {
    Node* node = nullptr;
    if (d.type == DisplayData::Type::Armature) {
        // Creating the child builds its own bones and displays in turn. The parser refuses an
        // armature that shows itself, which keeps this from recursing without end.
        Armature* child = Armature::create(skeleton, d.armatureIndex);
        if (!child) return nullptr;
        // A child armature starts on its first movement and keeps playing it until told otherwise.
        if (child->getAnimation()->getMovementCount() > 0) child->getAnimation()->playByIndex(0);
        node = child;
    } else {
        // A frame missing from the atlas shows nothing rather than failing the whole armature.
        Sprite* sprite = Sprite::createWithSpriteFrameName(d.name);
        // The empty sprite still takes its slot in _displays, so the display numbers in the keys
        // keep matching.
        if (!sprite) sprite = Sprite::create();
        if (!sprite) return nullptr;
        sprite->setAnchorPoint({d.pivotX, d.pivotY});
        node = sprite;
    }
    node->setPosition(d.x, d.y);
    node->setRotation(d.rotation);
    node->setScaleX(d.scaleX);
    node->setScaleY(d.scaleY);
    return node;
}

Bone* Bone::getParentBone() const {
    if (!_owner || _data->parentIndex < 0) return nullptr;
    // parentIndex counts in data order, so getBones() has to keep that order and not the drawing
    // order.
    return _owner->getBones()[static_cast<size_t>(_data->parentIndex)].get();
}

Node* Bone::getDisplayNode(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _displays.size()) return nullptr;
    return _displays[static_cast<size_t>(index)].get();
}

void Bone::catchUpPose() const {
    if (_owner) _owner->poseBone(static_cast<size_t>(_index));
}

int Bone::getDisplayIndex() const {
    catchUpPose();
    return _displayIndex;
}

const BonePose& Bone::getPose() const {
    catchUpPose();
    return _pose;
}

const AffineTransform& Bone::nodeToArmatureTransform() const {
    catchUpPose();
    return _toArmature;
}

Node* Bone::getDisplayRenderNode() const {
    catchUpPose();
    return getDisplayNode(_displayIndex);
}

Armature* Bone::getChildArmature() const {
    catchUpPose();
    // With displays {picture, armature}, index 1 gives the armature and index 0 gives null. After
    // 1 → −1, _lastShown is 1 and the same armature is returned; after 0 → −1 the last one was a
    // picture, so the loop below finds display 1.
    if (_displayIndex >= 0) return dynamic_cast<Armature*>(getDisplayRenderNode());
    if (auto* last = dynamic_cast<Armature*>(getDisplayNode(_lastShown))) return last;
    for (const RefPtr<Node>& d : _displays) {
        if (auto* child = dynamic_cast<Armature*>(d.get())) return child;
    }
    return nullptr;
}

// An index with no node, such as −1 or one past the end, hides the old display and shows nothing.
// _lastShown changes only when a real display is replaced, so repeated hiding does not lose it.
void Bone::showDisplay(int index) {
    if (index == _displayIndex) return;
    if (Node* old = getDisplayNode(_displayIndex)) {
        old->setVisible(false);
        _lastShown = _displayIndex;
    }
    _displayIndex = index;
    if (Node* now = getDisplayNode(index)) now->setVisible(true);
}

// Works on the stored fields directly: the public getters would ask the armature for a pose again
// in the middle of this one.
void Bone::applyPose(const BonePose& pose, const AffineTransform& toArmature, uint8_t opacity) {
    _pose = pose;
    _toArmature = toArmature;
    showDisplay(pose.display);
    setOpacity(opacity);
}

AffineTransform Bone::boneToWorldTransform() const {
    // Without an owner there is no world part left to add, so the result stays in the armature's
    // space.
    if (!_owner) return _toArmature;
    catchUpPose();
    return _owner->nodeToWorldTransform().concat(_toArmature);
}

void Bone::addDisplayBounds(const AffineTransform& boneToTarget, Bounds& bounds) const {
    Node* shown = getDisplayRenderNode();
    if (!shown || !shown->isVisible()) return;
    const AffineTransform displayToTarget = boneToTarget.concat(shown->nodeToParentTransform());
    if (auto* child = dynamic_cast<const Armature*>(shown)) {
        child->addPoseBounds(displayToTarget, bounds);
        return;
    }
    const Size& size = shown->getContentSize();
    // A display without area adds nothing, so it cannot stretch the box towards its own origin.
    if (size.width > 0.f && size.height > 0.f) bounds.add(displayToTarget.applyToRect(Rect(0, 0, size.width, size.height)));
}

Rect Bone::getDisplayBoundingBox() const {
    catchUpPose();
    Bounds bounds;
    addDisplayBounds(_toArmature, bounds);
    if (bounds.empty) return {_toArmature.apply(Vec2()), Size()};
    return bounds.rect;
}

void Bone::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // The bone's own node transform is the identity; its place comes from the pose.
    catchUpPose();
    // Catching up first also settles which display is visible and the opacity, both of which the
    // base visit draws with.
    Node::visit(renderer, parentToWorld.concat(_toArmature));
}

}  // namespace engine
