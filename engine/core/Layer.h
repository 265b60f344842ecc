#pragma once
// A full-window node that can take touches and the Back/Menu keys while it is on the
// running scene.
//
// Touches: in one-by-one mode the layer registers as a targeted handler with its
// priority (swallowing by default); in all-at-once mode as a standard handler.
// Registration happens when the layer enters a running scene (or at once, if it is
// already running) and ends when it leaves. Override registerWithTouchDispatcher to
// register differently.

#include "engine/core/Node.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return _touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }
    virtual void registerWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return _keypadEnabled; }

    void onEnter() override;
    void onExit() override;

    Layer() = default;

protected:
    void unregisterTouches();

private:
    bool _touchEnabled = false;
    bool _keypadEnabled = false;
    bool _swallowsTouches = true;
    TouchMode _touchMode = TouchMode::AllAtOnce;
    int _touchPriority = 0;
};

}  // namespace engine
