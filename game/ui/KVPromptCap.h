#pragma once
// A small key cap naming the key or controller button of one action on the device the
// player used last ("J", "A"); it changes when the device does and is hidden while the
// player uses touch. Screens put one beside each control they explain.

#include <string>

#include "engine/core/Node.h"
#include "ui/ControlPrompt.h"

namespace engine {
class DrawNode;
class LabelTTF;
}  // namespace engine

class KVPromptCap : public engine::Node {
public:
    static KVPromptCap* create(PromptAction action);
    bool init(PromptAction action);
    using engine::Node::init;

    // Adds a cap for `action` to `control`, centred on the point `at` of its content
    // (0..1 of its size; (1, 1) is its upper right corner).
    static KVPromptCap* attachTo(engine::Node* control, PromptAction action, engine::Vec2 at = {0.9f, 0.9f});

    // The name shown now ("" while hidden).
    const std::string& shownName() const { return _shown; }

    void onEnter() override;
    void update(float dt) override;

    KVPromptCap() = default;

private:
    void show(const std::string& name);

    PromptAction _action = PromptAction::Confirm;
    std::string _shown;
    engine::DrawNode* _plate = nullptr;  // child
    engine::LabelTTF* _label = nullptr;  // child
};
