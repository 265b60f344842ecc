#pragma once
// What a touch handler implements. Targeted handlers take touches one at a time and
// claim one by returning true from onTouchBegan; only they then see its moves, end
// and cancel. Standard handlers see every touch nobody swallowed, all at once.

#include <vector>

namespace engine {

class Touch;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}

    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

}  // namespace engine
