/*
 * Wraps a label node as a menu item that takes the label's size and zooms while pressed. The label
 * can change size on its own, so fitLabel runs again before hit testing and before each visit.
 * Press, release and activation share one tagged zoom action and the resting scale saved at press
 * time. Enabling and disabling swap the label's colour with a saved one.
 */
#include "engine/render/MenuItemLabel.h"

#include "engine/actions/Actions.h"
#include "engine/render/LabelTypes.h"

namespace engine {
namespace {

constexpr float kZoom = 1.2f;
constexpr float kZoomSeconds = 0.1f;

}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (_label) removeChild(_label.get(), true);
    _label = label;
    if (!label) return;
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(0, 0));
    addChild(label);
    _colorBackup = label->getColor();
    fitLabel();
}

void MenuItemLabel::setString(std::string_view text) {
    // The label is held as a plain Node, so the text interface is looked up at run time; a missing
    // label or one without text is left alone.
    if (auto* textLabel = dynamic_cast<LabelProtocol*>(_label.get())) textLabel->setString(text);
    fitLabel();
}

void MenuItemLabel::fitLabel() {
    if (!_label) return;
    const Size s = _label->getContentSize();
    // Runs on every visit, so the size is set only when it really differs.
    if (!(s == getContentSize())) setContentSize(s);
}

Rect MenuItemLabel::rect() const {
    const_cast<MenuItemLabel*>(this)->fitLabel();  // the label's text may have changed under us
    return MenuItem::rect();
}

void MenuItemLabel::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    fitLabel();
    MenuItem::visit(renderer, parentToWorld);
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    _disabledColor = color;
    if (!isEnabled() && _label) _label->setColor(color);
}

void MenuItemLabel::zoomTo(float scale) {
    // Only one zoom may run at a time, otherwise two actions would both drive the scale.
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomSeconds, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

// With a resting scale of 1 the target is 1.2. If a second press at 1.1 saved that as the resting
// scale, the next target would be 1.32 and the item would grow with each quick press.
void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A press that interrupts a running zoom keeps the resting scale from before it.
    if (!getActionByTag(kZoomActionTag)) _originalScale = getScale();
    zoomTo(_originalScale * kZoom);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    zoomTo(_originalScale);
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    // The zoom must stop before the scale is set, or its next step would overwrite the resting
    // scale.
    stopActionByTag(kZoomActionTag);
    setScale(_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice must not reach the backup below, which would save the disabled colour as the
    // normal one.
    if (enabled == isEnabled()) return;
    if (_label) {
        if (!enabled) _colorBackup = _label->getColor();
        _label->setColor(enabled ? _colorBackup : _disabledColor);
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
