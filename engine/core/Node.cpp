/*
 * Maintains a tree of retained children, and walks it for life-cycle events, displayed colours and
 * drawing. Adding or reordering a child only marks the list dirty; the sort waits until the
 * ordered list is next asked for. Enter, exit and cleanup walks run over a retained copy of the
 * list, because the hooks they call may change it. Actions and timed callbacks live in the
 * director's action manager and scheduler, filed under the node, and the running flag decides
 * whether new ones start paused.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Touch.h"

namespace engine {

namespace {
// One counter serves every node, so a child inserted or reordered later has a larger number than
// its siblings.
uint64_t g_arrival = 0;

Scheduler& scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager& actions() { return Director::getInstance()->getActionManager(); }
}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // Children outlive their parent only when someone else holds them.
    for (Node* child : _children) {
        // A child that someone else still holds must not point at a dead parent; with the link
        // cleared it can also be added elsewhere, which addChild refuses for a parented node.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // Scheduler entries are filed under this address and must go before the memory does. A node
    // destroyed after the director has no scheduler to ask.
    if (Director::exists()) scheduler().unscheduleAllForTarget(this);
}

// ---- hierarchy --------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child->_zOrder, child->_tag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child->_tag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    assert(child && child != this);
    assert(child->_parent == nullptr && "child already has a parent");
    // Where asserts are compiled out, a null or already parented child is ignored here.
    if (!child || child->_parent) return;
    // Balanced by the release in detachChild or in the destructor.
    child->retain();
    child->_tag = tag;
    insertChild(child, zOrder);
    child->_parent = this;
    // Runs after the parent link is set, so the child's hooks can already reach its parent and
    // scene. Under a parent that is not running, the child waits for the parent's own onEnter.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->_zOrder = zOrder;
    child->_orderOfArrival = ++g_arrival;
    _children.push_back(child);
    _childrenDirty = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    // Removing a node that is not a direct child does nothing.
    if (it == _children.end()) return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    RefPtr<Node> keep = child;  // exit hooks may drop other references
    // Exit and cleanup happen while the child is still linked, so their hooks can use getParent()
    // and getScene().
    if (_running) child->onExit();
    if (cleanup) child->cleanup();
    // The hooks may have changed the list: find the child again.
    auto it = std::find(_children.begin(), _children.end(), child);
    (void)index;
    // A hook may already have removed the child. That inner call dropped the list's reference, so
    // a second release here would be one too many.
    if (it == _children.end()) return;
    _children.erase(it);
    child->_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Each removal erases from _children, which would break a loop over the list itself. A child
    // that a hook has removed in the meantime is simply not found.
    std::vector<RefPtr<Node>> kids(_children.begin(), _children.end());
    for (auto& child : kids) removeChild(child.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node can be gone when the call returns;
    // touch no member after it.
    if (_parent) _parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only. Among duplicates of a tag, the first in drawing order wins:
    // lowest z-order, then earliest arrival.
    for (Node* child : getChildren()) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // The result refers to the live list, so code that may add or remove children while looping
    // needs a copy, as onEnter makes.
    sortAllChildren();
    return _children;
}

void Node::sortAllChildren() const {
    if (!_childrenDirty) return;
    // Every child's arrival number is its own, so this order is total: an unstable sort
    // gives the stable order, without the buffer a stable sort allocates (the
    // battlefield re-sorts its actors by depth every frame).
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_zOrder != b->_zOrder) return a->_zOrder < b->_zOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->_parent != this) return;
    child->_zOrder = zOrder;
    // The new number puts the child last among equals even if its z-order is unchanged. With A (1)
    // and B (2) both at z 0, reorderChild(A, 0) gives A number 3 and the order B, A.
    child->_orderOfArrival = ++g_arrival;
    _childrenDirty = true;
}

void Node::setZOrder(int zOrder) {
    if (_parent) {
        // Keeps the old place among equals when nothing changes, as redrawing every frame relies on.
        if (zOrder == _zOrder) return;
        _parent->reorderChild(this, zOrder);
    } else {
        // Without a parent there is no list to re-sort; the value is kept and used by the addChild
        // overload that takes only the child.
        _zOrder = zOrder;
    }
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    // The cast gives null when the topmost ancestor is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- transform --------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) { _position = p; }

void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size) {
    // Layout hooks run only on a real change, and after the new size is stored, so they can read
    // it.
    if (size == _contentSize) return;
    _contentSize = size;
    contentSizeChanged();
}

void Node::setScale(float s) { _scaleX = _scaleY = s; }
void Node::setScaleX(float s) { _scaleX = s; }
void Node::setScaleY(float s) { _scaleY = s; }
void Node::setRotation(float degrees) { _rotation = degrees; }
void Node::setVisible(bool visible) { _visible = visible; }
void Node::ignoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }

AffineTransform Node::nodeToParentTransform() const {
    // position · rotation · scale · (−anchor): the anchor point lands on the position.
    float rad = -_rotation * std::numbers::pi_v<float> / 180.f;  // clockwise-positive degrees
    float c = std::cos(rad), s = std::sin(rad);
    Vec2 anchor = _ignoreAnchorPointForPosition ? Vec2() : getAnchorPointInPoints();
    AffineTransform t;
    t.a = c * _scaleX;
    t.b = s * _scaleX;
    t.c = -s * _scaleY;
    t.d = c * _scaleY;
    // For a 100 x 50 node with anchor (0.5, 0.5), scale 2, no rotation and position (10, 20), the
    // anchor is (50, 25) in points. That makes tx = 10 - 100 = -90 and ty = 20 - 50 = -30, so (50,
    // 25) maps back to (10, 20).
    t.tx = _position.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = _position.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor's transform is applied outside the result so far, ending at the root. Nothing
    // is cached, so the cost grows with depth on every call.
    for (const Node* p = _parent; p; p = p->_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// ---- colour and opacity --------------------------------------------------------------------

void Node::setColor(const Color3B& color) {
    _color = color;
    // Holds until the parent's next visit multiplies its own colour in through updateDisplayed. A
    // root has no parent to do that and keeps this value.
    _displayedColor = color;
}

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    _displayedOpacity = opacity;
}

void Node::setCascadeColorEnabled(bool on) { _cascadeColor = on; }
void Node::setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }

void Node::updateDisplayed(const Color3B& parentColor, uint8_t parentOpacity) {
    _displayedColor = Color3B(static_cast<uint8_t>(_color.r * parentColor.r / 255),
                              static_cast<uint8_t>(_color.g * parentColor.g / 255),
                              static_cast<uint8_t>(_color.b * parentColor.b / 255));
    // Integer division rounds down and 255 leaves the other factor unchanged: 200 under a parent's
    // 100 gives 20000 / 255 = 78, and 200 under 255 stays 200.
    _displayedOpacity = static_cast<uint8_t>(_opacity * parentOpacity / 255);
}

// ---- life cycle ---------------------------------------------------------------------------

void Node::onEnter() {
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    for (auto& child : kids) {
        // An earlier sibling's hook may have removed or moved this child; the copy keeps it alive,
        // but it no longer enters through this node.
        if (child->_parent == this) child->onEnter();
    }
    // Children have entered by now, so this node's own callbacks and actions resume after theirs.
    resumeSchedulerAndActions();
    _running = true;
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    for (auto& child : kids) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added by one of their hooks is not entered into
    // a tree that is leaving.
    _running = false;
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    for (auto& child : kids) {
        if (child->_parent == this) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<RefPtr<Node>> kids(_children.begin(), _children.end());
    for (auto& child : kids) child->cleanup();
}

// ---- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hiding a node skips its whole subtree, and the children's displayed colours are not
    // refreshed either.
    if (!_visible) return;
    AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    // White and 255 are neutral in updateDisplayed, so a node that does not cascade also stops its
    // ancestors' tint and fade from reaching its children. A cascading one passes on its displayed
    // values, which already include theirs.
    const Color3B passColor = _cascadeColor ? _displayedColor : Color3B::WHITE;
    const uint8_t passOpacity = _cascadeOpacity ? _displayedOpacity : 255;
    // This is the live list, so draw and visit overrides must not add or remove children of this
    // node.
    const auto& kids = getChildren();
    size_t i = 0;
    // The list is sorted by z-order, so the negative children form a prefix; the second loop
    // carries on from the same index.
    for (; i < kids.size() && kids[i]->_zOrder < 0; ++i) {
        kids[i]->updateDisplayed(passColor, passOpacity);
        kids[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < kids.size(); ++i) {
        kids[i]->updateDisplayed(passColor, passOpacity);
        kids[i]->visit(renderer, world);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

// ---- actions -----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added paused, and onEnter resumes it.
    actions().addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::numberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }

// ---- scheduling ------------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) { scheduler().scheduleUpdate(this, priority, !_running); }

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(SchedulerFunc callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    // The callback is filed under this node and the key together, so different nodes can use the
    // same key.
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(SchedulerFunc callback, float delay, const std::string& key) {
    // A repeat count of 0 means one run, and the delay alone decides when. Delay and key come in
    // the opposite order to schedule.
    schedule(std::move(callback), key, 0.f, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllSelectors() { scheduler().unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    // Covers this node alone; children are paused by their own onExit.
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    // onEnter calls this unconditionally, so a pause made by hand does not survive leaving and
    // re-entering a scene.
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

}  // namespace engine
