#include "hud/KVRocker.h"

#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"

namespace {

constexpr const char* kUpdateKey = "updatePos";
// Buttons sit above the stick (they take touches first and swallow them); the stick
// itself lets every touch through so a second finger can still press them.
constexpr int kTouchPriority = 0;
// Per frame, not per second: the ball eases the same on every device.
constexpr float kBallEasing = 0.5f;

engine::TouchDispatcher& touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

}  // namespace

KVRocker* KVRocker::HRockerWithCenter(engine::Vec2 center, float radius, engine::Sprite* ball,
                                      engine::Sprite* background, bool followTouch) {
    auto* rocker = new KVRocker();
    if (!rocker->initWithCenter(center, radius, ball, background, followTouch)) {
        delete rocker;
        return nullptr;
    }
    rocker->autorelease();
    return rocker;
}

bool KVRocker::initWithCenter(engine::Vec2 center, float r, engine::Sprite* ball, engine::Sprite* background,
                              bool follow) {
    if (!engine::Layer::init()) return false;
    followTouch = follow;
    radius = r;
    active = false;
    isHeld = false;
    centerPoint = followTouch ? engine::Vec2() : center;
    currentPoint = centerPoint;
    ballSprite = ball;
    backgroundSprite = background;
    if (backgroundSprite) {
        backgroundSprite->setPosition(centerPoint);
        addChild(backgroundSprite, 0);
    }
    if (ballSprite) {
        ballSprite->setPosition(centerPoint);
        addChild(ballSprite, 1);
    }
    // In follow mode the stick appears where the thumb lands.
    if (followTouch) setVisible(false);
    Active();
    return true;
}

void KVRocker::Active() {
    if (active) return;
    active = true;
    schedule([this](float dt) { updatePos(dt); }, kUpdateKey);
    touches().addTargetedDelegate(this, kTouchPriority, false);
}

void KVRocker::Inactive() {
    if (!active) return;
    active = false;
    unschedule(kUpdateKey);
    touches().removeDelegate(this);
}

engine::Vec2 KVRocker::getDirection() const { return (currentPoint - centerPoint).normalized(); }

float KVRocker::getVelocity() const { return centerPoint.distance(currentPoint); }

void KVRocker::updatePos(float) {
    if (ballSprite) {
        engine::Vec2 ball = ballSprite->getPosition();
        ballSprite->setPosition(ball + (currentPoint - ball) * kBallEasing);
    }
    if (isHeld && delegate) delegate->RockerHoldingDirection(this, getDirection());
}

bool KVRocker::onTouchBegan(engine::Touch* touch) {
    // The dispatcher knows nothing of scenes: a stick under a pushed screen still hears it.
    if (!active || !isRunning()) return false;
    setVisible(true);
    const engine::Vec2 p = touch->getLocation();
    if (!followTouch && centerPoint.distance(p) > radius) return false;
    isHeld = true;
    currentPoint = p;
    if (followTouch) {
        centerPoint = p;
        if (ballSprite) ballSprite->setPosition(p);
        if (backgroundSprite) backgroundSprite->setPosition(p);
    }
    return true;
}

void KVRocker::onTouchMoved(engine::Touch* touch) {
    // A finger held through a screen change was released with it; it drives nothing.
    if (!isHeld) return;
    const engine::Vec2 p = touch->getLocation();
    if (centerPoint.distance(p) > radius) {
        // The target stays on the rim; the per-frame notification keeps the hero walking.
        currentPoint = centerPoint + (p - centerPoint).normalized() * radius;
        return;
    }
    currentPoint = p;
    if (delegate) delegate->RockerHoldingDirection(this, getDirection());
}

void KVRocker::onTouchEnded(engine::Touch*) {
    if (isHeld) release();
}

void KVRocker::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }

void KVRocker::onExit() {
    if (isHeld) release();
    engine::Layer::onExit();
}

void KVRocker::release() {
    isHeld = false;
    currentPoint = centerPoint;
    if (followTouch) setVisible(false);
    if (delegate) delegate->RockerTouchEnded(this);
}
