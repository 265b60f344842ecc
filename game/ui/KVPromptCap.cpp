/*
 * Draws a key cap as a bordered plate under a text label, centred on the node's own origin. While
 * scheduled, it asks for the last used device on each update instead of waiting for an event.
 * Those updates lead to show, which sets visibility each time but measures the text and redraws
 * the plate only when the name differs from _shown.
 */
#include "ui/KVPromptCap.h"

#include <algorithm>

#include "engine/render/DrawNode.h"
#include "engine/render/LabelTTF.h"

namespace {

constexpr float kFontSize = 15.f;
constexpr float kPadding = 6.f;    // around the name, each side
constexpr float kMinWidth = 24.f;  // a one-letter cap is still a square
constexpr float kHeight = 22.f;
constexpr float kCorner = 3.f;
// The game's dark plates with the gold of its titles.
const engine::Color4B kPlate{34, 24, 30, 230};
const engine::Color4B kEdge{255, 214, 110, 255};
const engine::Color3B kText{255, 236, 190};

}  // namespace

KVPromptCap* KVPromptCap::create(PromptAction action) { return engine::createAutoreleased<KVPromptCap>(action); }

bool KVPromptCap::init(PromptAction action) {
    _action = action;
    _plate = engine::DrawNode::create();
    addChild(_plate);
    _label = engine::LabelTTF::create("", "Marker Felt", kFontSize);
    if (_label) {
        _label->setColor(kText);
        addChild(_label, 1);
    }
    setVisible(false);
    return true;
}

KVPromptCap* KVPromptCap::attachTo(engine::Node* control, PromptAction action, engine::Vec2 at) {
    if (!control) return nullptr;
    KVPromptCap* cap = create(action);
    if (!cap) return nullptr;
    const engine::Size size = control->getContentSize();
    // The point scales with the control: {0.9, 0.9} on a 100 by 50 control gives (90, 45).
    cap->setPosition(size.width * at.x, size.height * at.y);
    control->addChild(cap, 1000);
    return cap;
}

void KVPromptCap::onEnter() {
    engine::Node::onEnter();
    scheduleUpdateWithPriority(0);
    // Sets the name on entering, without waiting for the first scheduled update.
    update(0.f);
}

void KVPromptCap::update(float) { show(promptFor(_action, engine::LastInput::device())); }

void KVPromptCap::show(const std::string& name) {
    setVisible(!name.empty());
    if (name == _shown) return;
    _shown = name;
    if (!_label) return;
    _label->setString(name);
    // Measured after setString, so the plate fits the new text: a width of 30 gives 42, while 8
    // gives 20 and is raised to 24.
    const float w = std::max(kMinWidth, _label->getContentSize().width + 2 * kPadding);
    const float x = w / 2, y = kHeight / 2;
    _plate->clear();
    const engine::Vec2 box[4] = {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
    _plate->drawPolygon(box, 4, kPlate, 0.f, kEdge);
    for (int i = 0; i < 4; ++i) _plate->drawSegment(box[i], box[(i + 1) % 4], kCorner / 2, kEdge);
}
