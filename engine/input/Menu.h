#pragma once
// Menus and their items. A menu is a layer that takes touches at priority -128
// (above the game's own layers, below modal dialogs) and swallows the ones that land
// on an enabled, visible item: pressing selects the item, sliding off unselects it,
// lifting the finger on it activates it.

#include <functional>
#include <initializer_list>

#include "engine/core/Layer.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init(Callback callback);
    bool init() override { return init(nullptr); }

    // Pressed and released states; subclasses show them.
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    // Runs the tap handler with this item as the sender.
    virtual void activate();
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setCallback(Callback callback) { _callback = std::move(callback); }
    // The item's content rectangle in its parent's coordinates: where a tap hits it.
    virtual Rect rect() const;

    MenuItem() = default;

protected:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

class Menu : public Layer {
public:
    static constexpr int kHandlerPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool init() override;
    void addItem(MenuItem* item) { addChild(item); }

    void setEnabled(bool enabled) { _menuEnabled = enabled; }
    bool isEnabled() const { return _menuEnabled; }

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

    // The enabled, visible item under a point given in world coordinates, or null.
    MenuItem* itemForTouch(const Vec2& worldPoint) const;

    Menu() = default;

private:
    RefPtr<MenuItem> _selectedItem;
    bool _tracking = false;
    bool _menuEnabled = true;
};

}  // namespace engine
