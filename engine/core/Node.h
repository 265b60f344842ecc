#pragma once
// The scene-graph node: a transform, children ordered by z-order then insertion, tags,
// colour and opacity, scheduled callbacks and actions.
//
// Entering a running scene resumes a node's callbacks and actions; leaving it pauses
// them. A scene pushed over another therefore freezes the one below, and popping back
// re-enters it where it stood.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- hierarchy -------------------------------------------------------------
    // Adding retains the child; a child already having a parent is a programming error.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // With cleanup the child's actions and callbacks are stopped for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }

    Node* getChildByTag(int tag) const;
    // Children in drawing order: ascending z-order, then order of insertion.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    void reorderChild(Node* child, int zOrder);
    // Changes this node's z-order inside its parent.
    virtual void setZOrder(int zOrder);
    int getZOrder() const { return _zOrder; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    // The scene this node is part of, or null.
    Scene* getScene() const;

    // ---- transform -------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual Vec2 getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees; positive turns clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    // Layers and scenes place their lower-left corner at their position, whatever the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's coordinates.
    virtual Rect getBoundingBox() const;

    // ---- colour and opacity ----------------------------------------------------
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    // Own colour/opacity combined with those of cascading ancestors, as drawn.
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    // A cascading node tints (or fades) its whole subtree.
    void setCascadeColorEnabled(bool on);
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }

    // ---- life cycle --------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops this node's and its children's actions and callbacks for good.
    virtual void cleanup();

    // ---- drawing -------------------------------------------------------------------
    // Draws children with negative z, then this node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // ---- actions ---------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // ---- scheduled callbacks -------------------------------------------------------------
    using SchedulerFunc = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    // Lower priorities run earlier in the frame.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Runs `callback` every `interval` seconds (0: every frame) after `delay`, `repeat`
    // more times after the first (kRepeatForever: until unscheduled). Scheduling a key
    // again only changes its interval.
    void schedule(SchedulerFunc callback, const std::string& key, float interval = 0.f,
                  unsigned repeat = kRepeatForever, float delay = 0.f);
    void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every callback of this node, the per-frame update included.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

public:
    Node();

protected:
    void sortAllChildren() const;
    void updateDisplayed(const Color3B& parentColor, uint8_t parentOpacity);
    // Called when the content size changes, for nodes that lay out their children.
    virtual void contentSizeChanged() {}

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _rotation = 0.f;
    bool _visible = true;
    bool _ignoreAnchorPointForPosition = false;

    Color3B _color;
    Color3B _displayedColor;
    uint8_t _opacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeColor = false;
    bool _cascadeOpacity = false;

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;
    mutable bool _childrenDirty = false;
    int _zOrder = 0;
    int _tag = kInvalidTag;
    uint64_t _orderOfArrival = 0;
    bool _running = false;
};

}  // namespace engine
