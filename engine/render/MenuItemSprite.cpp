/*
 * Switches a menu item between up to three child pictures by visibility. All the image setters go
 * through replaceImage, which keeps the slots and the child list in step, and each state change
 * ends in updateImagesVisibility, which picks the one picture to show. The slots hold references,
 * and one node may sit in several of them.
 */
#include "engine/render/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    if (item->init(normal, selected, disabled, std::move(callback))) {
        return static_cast<MenuItemSprite*>(item->autorelease());
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    // A normal picture is required, as the other states fall back to it; without one init fails
    // and create returns null.
    if (!normal || !MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// One node may serve several states (a button with one picture): it is added once.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    Node* old = slot.get();
    // Holds the old picture through the swap, since assigning the slot may drop the last other
    // reference while old is still used below.
    RefPtr<Node> keep = old;
    slot = image;
    // Checked after the slot has changed, so it sees only remaining uses. If A is both normal and
    // selected and the selected one becomes B, A is still the normal picture and stays a child.
    const bool oldStillUsed = old && (old == _normal.get() || old == _selectedImage.get() || old == _disabled.get());
    if (old && !oldStillUsed && old->getParent() == this) removeChild(old, true);
    // A node already added for another state is not added again.
    if (image && image->getParent() != this) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    // Null is ignored, so the normal slot stays filled once init has succeeded.
    if (!image) return;
    replaceImage(_normal, image);
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabled, image); }

void MenuItemSprite::selected() {
    // The base call comes first because the visibility choice reads the state it updates.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = _normal.get();
    // Disabled wins over pressed: a disabled item without its own picture shows the normal one
    // even if it is still selected.
    if (!isEnabled() && _disabled) {
        shown = _disabled.get();
    } else if (isEnabled() && isSelected() && _selectedImage) {
        shown = _selectedImage.get();
    }
    for (Node* image : {_normal.get(), _selectedImage.get(), _disabled.get()}) {
        // Compares nodes, not slots, so a picture shared by two states gets the same answer both
        // times and is not hidden by its second slot.
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    for (Node* image : {_normal.get(), _selectedImage.get(), _disabled.get()}) {
        if (image) image->setColor(color);
    }
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    MenuItem::setOpacity(opacity);
    for (Node* image : {_normal.get(), _selectedImage.get(), _disabled.get()}) {
        if (image) image->setOpacity(opacity);
    }
}

}  // namespace engine
