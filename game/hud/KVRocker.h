#pragma once
// The on-screen stick: a background and a ball that follows the finger inside a
// circle. It reports only a direction (a unit vector) to its delegate.

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"

namespace engine {
class Sprite;
}
class KVRocker;

class HRockerDelegate {
public:
    virtual void RockerChangeDirectionTo(KVRocker* rocker, engine::Vec2 direction) = 0;
    virtual void RockerHoldingDirection(KVRocker* rocker, engine::Vec2 direction) = 0;
    virtual void RockerTouchEnded(KVRocker* rocker) = 0;

protected:
    ~HRockerDelegate() = default;
};

class KVRocker : public engine::Layer {
public:
    static KVRocker* HRockerWithCenter(engine::Vec2 center, float radius, engine::Sprite* ball,
                                       engine::Sprite* background, bool followTouch);
    bool initWithCenter(engine::Vec2 center, float radius, engine::Sprite* ball, engine::Sprite* background,
                        bool followTouch);
    void Active();
    void Inactive();
    engine::Vec2 getDirection() const;
    float getVelocity() const;
    // The circle a touch must start in, in the stick's coordinates (the screen's, for the
    // HUD's full-screen stick).
    engine::Vec2 getCenterPoint() const { return centerPoint; }
    float getRadius() const { return radius; }
    void updatePos(float dt);

    virtual HRockerDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(HRockerDelegate* d) { delegate = d; }
    virtual bool getIsHeld() const { return isHeld; }
    virtual void setIsHeld(bool v) { isHeld = v; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // An interrupted touch (another window took the screen) releases the stick like an end.
    void onTouchCancelled(engine::Touch* touch) override;
    // A screen pushed over the battle (character screen, help) stops the stick: it takes
    // no touches until its scene runs again, and a held stick is released.
    void onExit() override;

private:
    void release();

    bool isHeld = false;
    engine::Vec2 centerPoint;
    engine::Vec2 currentPoint;
    bool active = false;
    float radius = 0.f;
    engine::Sprite* ballSprite = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    bool followTouch = false;
    HRockerDelegate* delegate = nullptr;
};
