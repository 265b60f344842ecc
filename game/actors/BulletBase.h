#pragma once
// A projectile: a node of its own on the battlefield carrying one picture (a sprite
// frame or an armature). It keeps its owner and its target alive while it flies, flies
// horizontally the way its owner faced when it was thrown, and has one hit box that is
// never mirrored. What it does each frame is the subclass's business.

#include <string>

#include "actors/Rolebase.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

class Battlefield;

enum BULLET_TYPE_E : int {
    BULLET_TYPE_SPRITE = 0,    // a sprite frame of that name (the battle loads "bullets/bullets.plist")
    BULLET_TYPE_ARMATURE = 1,  // an armature of that name, files "armature/" + name + ".png/.plist/.xml"
};

// What a thrower tells its projectile; the projectile keeps its own copy.
struct _bulletParam {
    float damage = 0.f;
    float speed = 0.f;  // points per second
    std::string name;   // sprite-frame or armature name of the picture
    BULLET_TYPE_E type = BULLET_TYPE_SPRITE;
    engine::Vec2 startPosition;  // battlefield coordinates
    bool bulletKnockDown = false;  // the hit knocks down and cannot be blocked
};

class BulletBase : public engine::Node {
public:
    ~BulletBase() override;

    // Takes the picture, faces the owner's way, starts 40 points towards the target (or on
    // it when closer), and joins the battlefield at z-order 10 with a per-frame update.
    virtual bool initWithTheGame(Battlefield* game, Rolebase* owner, Rolebase* target, const _bulletParam& param);
    virtual void flyToEnemy() {}
    virtual void checkCollision() {}
    // Stops the update and leaves the battlefield for good; may destroy the projectile.
    virtual void getRemoved();
    // Mirrors the picture so it points the way it flies; true flies towards negative x.
    virtual void setFaceLeft(bool left);
    virtual bool getFaceLeft() const { return faceLeft; }
    virtual Battlefield* getTheGame() const { return theGame; }
    virtual void setTheGame(Battlefield* game) { theGame = game; }
    virtual _BoundingBox getAttackBox() const { return attackBox; }
    // Only the relative rect counts: the actual one is re-derived from this projectile's
    // own position, so a box built around the thrower cannot hit from there.
    virtual void setAttackBox(_BoundingBox box);
    virtual bool getRotate() const { return rotate; }
    virtual void setRotate(bool r) { rotate = r; }

    void update(float dt) override {}
    // Moves the hit box along (actual = position + relative).
    void setPosition(const engine::Vec2& p) override;
    using engine::Node::setPosition;
    void setVisible(bool visible) override;

    // A sprite or an armature for the picture; null for an unknown type or a missing picture.
    static engine::Node* createSprite(const std::string& name, BULLET_TYPE_E type);

    Rolebase* getTarget() const { return target.get(); }
    Rolebase* getOwner() const { return owner.get(); }
    engine::Node* getPicture() const { return picture; }
    const _bulletParam& getParam() const { return param; }

protected:
    Battlefield* theGame = nullptr;  // not owned
    _BoundingBox attackBox{};
    bool rotate = false;
    engine::Vec2 currentPosition;
    engine::Vec2 startPosition;
    engine::Vec2 targetPosition;
    engine::RefPtr<Rolebase> target;
    engine::RefPtr<Rolebase> owner;
    float step = 0.f;               // distance of this frame's flight
    engine::Node* picture = nullptr;  // the only child
    bool faceLeft = false;
    _bulletParam param;
};
