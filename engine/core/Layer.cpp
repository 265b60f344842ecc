/*
 * Ties a window-sized node to the director's touch and keypad dispatchers. Setters record the
 * wanted state and call a dispatcher only when the layer is running; entering and leaving a scene
 * then apply or withdraw what was recorded.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace engine {

namespace {
TouchDispatcher& touches() { return Director::getInstance()->getTouchDispatcher(); }
KeypadDispatcher& keys() { return Director::getInstance()->getKeypadDispatcher(); }
}  // namespace

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    if (_touchMode == TouchMode::AllAtOnce) touches().addStandardDelegate(this, _touchPriority);
    else touches().addTargetedDelegate(this, _touchPriority, _swallowsTouches);
}

void Layer::unregisterTouches() { touches().removeDelegate(this); }

void Layer::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    // Off a running scene only the flag changes; onEnter reads it later.
    if (!isRunning()) return;
    if (enabled) registerWithTouchDispatcher();
    else unregisterTouches();
}

void Layer::setTouchMode(TouchMode mode) {
    if (_touchMode == mode) return;
    _touchMode = mode;
    if (_touchEnabled && isRunning()) {
        // The mode decides which kind of delegate gets added, so a live layer must leave and
        // register again.
        unregisterTouches();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (_touchPriority == priority) return;
    _touchPriority = priority;
    // A live registration is changed in place; otherwise the stored priority is handed over at the
    // next registration.
    if (_touchEnabled && isRunning()) touches().setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) { _swallowsTouches = swallows; }

void Layer::setKeypadEnabled(bool enabled) {
    if (_keypadEnabled == enabled) return;
    _keypadEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) keys().addDelegate(this);
    else keys().removeDelegate(this);
}

void Layer::onEnter() {
    if (_touchEnabled) registerWithTouchDispatcher();
    Node::onEnter();
    // Read after the children have entered, so a keypad flag changed by a child's onEnter still
    // counts.
    if (_keypadEnabled) keys().addDelegate(this);
}

void Layer::onExit() {
    if (_touchEnabled) unregisterTouches();
    if (_keypadEnabled) keys().removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
