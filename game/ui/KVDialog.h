#pragma once
// The base of every modal window: a full-screen colour layer that takes every touch
// before anything below it (priority -328, above menus and the joystick) and hands
// taps to the buttons that are its direct children. Only the most recently opened
// dialog reacts; the ones below wake up when it goes.
//
// With closeOnTouchOutside, a tap that lands on no visible child of z-order 0 or
// higher calls the close selector and removes the dialog. Callers place the dialog at
// (0, 0) and its pictures in design coordinates.

#include "engine/core/Ref.h"
#include "engine/input/Menu.h"
#include "engine/render/LayerColor.h"
#include "ui/KVFocusScope.h"
#include "ui/KVSelector.h"

class KVDialog : public engine::LayerColor, public KVFocusScope {
public:
    static constexpr int kHandlerPriority = -328;

    static KVDialog* create(engine::Ref* target, SEL_CallFunc closeSelector, bool closeOnTouchOutside);
    static KVDialog* create(engine::Ref* target, SEL_CallFunc closeSelector);
    static KVDialog* create();
    using engine::LayerColor::init;
    bool init(engine::Ref* target, SEL_CallFunc closeSelector, bool closeOnTouchOutside);

    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }
    // Removes every child, then the dialog from its parent.
    virtual void getRemoved();
    // A flag for owners; the dialog's own touch handling does not read it.
    virtual bool isEnabled() const { return enabled; }
    virtual void setEnabled(bool on) { enabled = on; }

    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int zOrder) override;
    void addChild(engine::Node* child, int zOrder, int tag) override;
    // Always cleans the child up, whatever the flag says.
    void removeChild(engine::Node* child, bool cleanup) override;
    void onExit() override;

    void setHandlerPriority(int priority);
    // The enabled button among the direct children under the touch, or null. hitOrder
    // gets the z-order of the last visible child containing the touch, or -1.
    engine::MenuItem* itemForTouch(int& hitOrder, engine::Touch* touch) const;

    // Its buttons, the enabled and visible direct children.
    void addFocusTargets(std::vector<KVFocusTarget>& out) override;

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    KVDialog() = default;

protected:
    engine::Ref* getTarget() const { return target; }
    SEL_CallFunc getCloseSelector() const { return closeSelector; }

private:
    bool enabled = true;
    bool closeOnTouchOutside = true;
    engine::RefPtr<engine::MenuItem> selectedItem;
    engine::Ref* target = nullptr;  // not owned
    SEL_CallFunc closeSelector = nullptr;
};
