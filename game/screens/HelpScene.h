#pragma once
// The help screen: one picture and a back button. Pushed over the main menu or a
// paused battle; Back pops it. Its sheet is loaded for as long as the screen lives.

#include "engine/core/Layer.h"

namespace engine {
class Scene;
}

class HelpScene : public engine::Layer {
public:
    static constexpr const char* kSheet = "ui/helpui.plist";

    static engine::Scene* scene();
    static HelpScene* create();
    bool init() override;
    HelpScene();
    ~HelpScene() override;

    void menuBackCallback(engine::Ref* sender);
    void keyBackClicked() override;
};
