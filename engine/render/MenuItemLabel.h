#pragma once
// A menu item that is a piece of text (a TTF or bitmap-font label, or any node): the
// label sits at the item's origin and the item takes its size. Pressing zooms the item
// to 1.2 × its scale around its centre; releasing or activating brings it back. A
// disabled item shows its label in the disabled colour (grey unless set).

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/input/Menu.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0x4D494C5A;

    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    bool init(Node* label, Callback callback);

    Node* getLabel() const { return _label.get(); }
    void setLabel(Node* label);
    // Changes the text when the label is a text label; the item follows its size.
    void setString(std::string_view text);

    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return _disabledColor; }

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;
    Rect rect() const override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    MenuItemLabel() = default;

private:
    void fitLabel();
    void zoomTo(float scale);

    RefPtr<Node> _label;
    float _originalScale = 1.f;
    Color3B _colorBackup = Color3B::WHITE;
    Color3B _disabledColor{126, 126, 126};
};

}  // namespace engine
