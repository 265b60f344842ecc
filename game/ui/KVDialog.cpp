/*
 * Runs a modal dialog's touch life cycle. onTouchBegan picks a button through itemForTouch or
 * closes the dialog, onTouchMoved shifts the selection as the finger slides, and onTouchEnded
 * activates whatever is selected at release. They share selectedItem, a counted reference that is
 * null when no button is pressed. Selectors and button handlers may remove the dialog while one of
 * its methods is still running, so those methods hold a reference to it until they return.
 */
#include "ui/KVDialog.h"

#include "engine/core/Director.h"
#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>

KVDialog* KVDialog::create(engine::Ref* target, SEL_CallFunc closeSelector, bool closeOnTouchOutside) {
    return engine::createAutoreleased<KVDialog>(target, closeSelector, closeOnTouchOutside);
}

KVDialog* KVDialog::create(engine::Ref* target, SEL_CallFunc closeSelector) {
    return create(target, closeSelector, true);
}

KVDialog* KVDialog::create() { return create(nullptr, nullptr, true); }

bool KVDialog::init(engine::Ref* receiver, SEL_CallFunc selector, bool closeOutside) {
    if (!engine::LayerColor::init()) return false;
    // registerWithTouchDispatcher reads the priority when it runs, so the priority is set before
    // touches are enabled.
    setTouchPriority(kHandlerPriority);
    setTouchMode(engine::TouchMode::OneByOne);
    setSwallowsTouches(true);
    setKeypadEnabled(true);
    setTouchEnabled(true);
    closeOnTouchOutside = closeOutside;
    enabled = true;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    selectedItem = nullptr;
    target = receiver;
    closeSelector = selector;
    return true;
}

void KVDialog::getRemoved() {
    // Leaving the parent may drop the last other reference; this one keeps the dialog alive until
    // both removals are done.
    engine::RefPtr<KVDialog> keep = this;
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void KVDialog::addChild(engine::Node* child) { engine::Node::addChild(child); }
void KVDialog::addChild(engine::Node* child, int zOrder) { engine::Node::addChild(child, zOrder); }
void KVDialog::addChild(engine::Node* child, int zOrder, int tag) { engine::Node::addChild(child, zOrder, tag); }

void KVDialog::removeChild(engine::Node* child, bool) { engine::Node::removeChild(child, true); }

void KVDialog::onExit() {
    // A dialog can leave the scene with a finger still down. Releasing the button here returns it
    // to its unpressed look, and the counted reference keeps it valid even if getRemoved has
    // already detached it.
    if (selectedItem) {
        selectedItem->unselected();
        selectedItem = nullptr;
    }
    engine::LayerColor::onExit();
}

void KVDialog::setHandlerPriority(int priority) { setTouchPriority(priority); }

void KVDialog::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), true);
}

// Children are tried in drawing order; the first enabled button containing the touch
// wins. Every visible child containing it records its z-order, so pictures behind the
// buttons (negative z) still count as outside.
engine::MenuItem* KVDialog::itemForTouch(int& hitOrder, engine::Touch* touch) const {
    hitOrder = -1;
    const engine::Vec2 world = touch->getLocation();
    for (engine::Node* child : getChildren()) {
        if (!child || !child->isVisible()) continue;
        const engine::Vec2 local = child->convertToNodeSpace(world);
        const engine::Size size = child->getContentSize();
        if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) continue;
        hitOrder = child->getZOrder();
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        // A disabled button does not end the search but has already recorded its z-order, so a tap
        // on one at z 0 leaves hitOrder at 0 and does not close the dialog.
        if (item && item->isEnabled()) return item;
    }
    return nullptr;
}

void KVDialog::addFocusTargets(std::vector<KVFocusTarget>& out) {
    for (engine::Node* child : getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const engine::Size size = item->getContentSize();
        const engine::Vec2 low = item->convertToWorldSpace({0.f, 0.f});
        const engine::Vec2 high = item->convertToWorldSpace({size.width, size.height});
        // A mirrored button swaps its corners: with low.x 300 and high.x 200, the area starts at
        // 200 and is 100 wide, never negative.
        const engine::Rect area(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x),
                                std::fabs(high.y - low.y));
        out.push_back({item, 0, area, item->convertToWorldSpace({size.width / 2, size.height / 2})});
    }
}

bool KVDialog::onTouchBegan(engine::Touch* touch) {
    int hitOrder = -1;
    selectedItem = itemForTouch(hitOrder, touch);
    if (selectedItem) {
        selectedItem->selected();
    } else if (closeOnTouchOutside && hitOrder < 0) {
        engine::RefPtr<KVDialog> keep = this;
        // The selector runs first, while the dialog still has its children and parent.
        kvCall(target, closeSelector);
        getRemoved();
    }
    return true;  // nothing below a dialog ever sees a touch
}

void KVDialog::onTouchMoved(engine::Touch* touch) {
    int hitOrder = -1;
    engine::MenuItem* current = itemForTouch(hitOrder, touch);
    // Moving within the same button changes nothing, so selected() is not repeated. A touch that
    // began on an empty spot can still slide onto a button and press it.
    if (current == selectedItem.get()) return;
    if (selectedItem) selectedItem->unselected();
    selectedItem = current;
    if (selectedItem) selectedItem->selected();
}

void KVDialog::onTouchEnded(engine::Touch*) {
    engine::RefPtr<engine::MenuItem> item = selectedItem;
    // Cleared before activate(), so if the handler closes the dialog, onExit finds no selection
    // and does not unselect the button a second time.
    selectedItem = nullptr;
    if (!item) return;
    engine::RefPtr<KVDialog> keep = this;  // the button may close the dialog
    item->unselected();
    item->activate();
}

void KVDialog::onTouchCancelled(engine::Touch*) {
    if (selectedItem) selectedItem->unselected();
    selectedItem = nullptr;
}
