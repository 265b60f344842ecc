/*
 * Lets one touch at a time press the items of a menu. A touch that begins on an item starts
 * tracking, moves shift the selection to whatever item lies under the finger, and lifting it
 * activates the item selected then, if there is one. _tracking and _selectedItem carry this state
 * between the touch callbacks, and ending, cancelling or leaving the scene clears both.
 */
#include "engine/input/Menu.h"

#include "engine/core/Director.h"
#include "engine/input/Touch.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) { return createAutoreleased<MenuItem>(std::move(callback)); }

bool MenuItem::init(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    _callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    RefPtr<MenuItem> keep = this;  // the handler may remove the item
    auto cb = _callback;
    cb(this);
}

Rect MenuItem::rect() const {
    // With position (100, 50), an anchor of (20, 10) points and size 40 × 20, the rectangle starts
    // at (80, 40).
    Vec2 anchor = getAnchorPointInPoints();
    // The press zoom does not grow the target: the rectangle ignores scale.
    return {_position.x - anchor.x, _position.y - anchor.y, _contentSize.width, _contentSize.height};
}

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* m = create();
    for (auto* item : items) {
        if (item) m->addItem(item);
    }
    return m;
}

bool Menu::init() {
    Layer::init();
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kHandlerPriority);
    setTouchEnabled(true);
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), true);
}

MenuItem* Menu::itemForTouch(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const auto& kids = getChildren();
    // Topmost first: the item drawn last wins where items overlap.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused until the tracked touch ends or is cancelled.
    if (_tracking || !_menuEnabled || !isVisible()) return false;
    // A visible menu inside a hidden parent must not take touches, so the whole chain of ancestors
    // is checked.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (!p->isVisible()) return false;
    }
    _selectedItem = itemForTouch(touch->getLocation());
    if (!_selectedItem) return false;
    _tracking = true;
    _selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    MenuItem* current = itemForTouch(touch->getLocation());
    if (current == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    // May become null when the finger slides off every item; tracking goes on, so sliding back
    // selects again.
    _selectedItem = current;
    if (_selectedItem) _selectedItem->selected();
}

void Menu::onTouchEnded(Touch*) {
    _tracking = false;
    RefPtr<MenuItem> item = _selectedItem;
    // Cleared before activation because the handler may take the menu off the scene, and onExit
    // would then unselect the item a second time. The local reference keeps the item alive
    // meanwhile.
    _selectedItem = nullptr;
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*) {
    _tracking = false;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
}

void Menu::onExit() {
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
    // Without this, a menu removed in mid-touch would refuse new touches after coming back.
    _tracking = false;
    Layer::onExit();
}

}  // namespace engine
