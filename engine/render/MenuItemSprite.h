#pragma once
// A menu item shown by pictures: the normal one, and optionally one while pressed and
// one while disabled (missing ones fall back to the normal picture). The item's
// content size is the normal picture's; the pictures are its children at (0, 0).

#include "engine/input/Menu.h"
#include "engine/render/Sprite.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return _normal.get(); }
    Node* getSelectedImage() const { return _selectedImage.get(); }
    Node* getDisabledImage() const { return _disabled.get(); }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Colour and opacity reach every picture.
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    MenuItemSprite() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> _normal;
    RefPtr<Node> _selectedImage;
    RefPtr<Node> _disabled;
};

}  // namespace engine
