#pragma once
// A skill button with a cool-down: once the owner starts the cool-down (playCD), a
// darkening mask and a radial sweep of the picture cover the button, and taps do not
// reach the owner until the sweep has gone all the way round. Whether a tap starts a
// cool-down is the owner's decision.

#include <string>

#include "engine/core/Node.h"
#include "ui/KVSelector.h"

namespace engine {
class Menu;
class ProgressTimer;
class Sprite;
}
class KVButton;

class KVSkillButton : public engine::Node {
public:
    static constexpr int kReady = 0;
    static constexpr int kCooling = 2;

    // The selectors receive the skill button as the sender.
    static KVSkillButton* createSkillButton(float cdTime, const std::string& maskFrame, const std::string& imageFrame,
                                            engine::Ref* target, SEL_MenuHandler clickSelector,
                                            SEL_MenuHandler coolOverSelector);
    bool init(float cdTime, const std::string& maskFrame, const std::string& imageFrame, engine::Ref* target,
              SEL_MenuHandler clickSelector, SEL_MenuHandler coolOverSelector);
    using engine::Node::init;

    void playCD();
    // False stops the button reacting; true brings it back unless a cool-down is running
    // (then the cool-down's end decides).
    void setSkillButtonEnabled(bool enabled);
    // A tap by program: it goes through the same checks as a finger's.
    void activeSkillButton();
    void skillClickCallBack(engine::Ref* sender);
    void skillCoolDownCallBack(engine::Node* node);

    int getState() const { return state; }
    float getCdTime() const { return cdTime; }
    KVButton* getButton() const { return button; }
    engine::Sprite* getMaskSprite() const { return maskSprite; }
    engine::ProgressTimer* getProgressTimer() const { return progressTimer; }

    KVSkillButton() = default;

private:
    KVButton* button = nullptr;            // in buttonMenu
    engine::Menu* buttonMenu = nullptr;    // child, z -100
    engine::Sprite* maskSprite = nullptr;  // child, z 0
    engine::ProgressTimer* progressTimer = nullptr;  // child, z 100
    float cdTime = 1.0f;
    int state = kReady;
    engine::Ref* target = nullptr;  // not owned
    SEL_MenuHandler clickSelector = nullptr;
    SEL_MenuHandler coolOverSelector = nullptr;
};
