#pragma once
// The opening, the first screen of a run: two lines of story text slide in and out,
// the hero and his rival slam in from the sides with a shake, and the black-flame eye
// plays; 0.1 s after that movement completes the main menu replaces the opening. The
// "skip" button goes to the main menu at any moment.

#include <string>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Signal.h"
#include "engine/render/LayerColor.h"

namespace engine {
class Armature;
class LabelTTF;
class Scene;
class Sprite;
}  // namespace engine

class StartLogoScene : public engine::LayerColor, public engine::EventReceiver {
public:
    static constexpr const char* kEyeMovement = "solbrand-eye";

    static engine::Scene* scene();
    static StartLogoScene* create();
    bool init() override;
    ~StartLogoScene() override;

    void showOpenTalk();
    void showStep1();
    void showStep3();
    void OnAnimationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movementId);
    void enterGame();
    void menuOnSkip(engine::Ref* sender);

    engine::Armature* getSkillArmature() const { return skillArmature; }
    engine::Sprite* getHeroPortrait() const { return heroPortrait; }
    engine::Sprite* getRivalPortrait() const { return rivalPortrait; }
    engine::LabelTTF* getText1() const { return text1; }
    engine::LabelTTF* getText2() const { return text2; }

    StartLogoScene() = default;

private:
    void addPortraits();
    void addSkillArmature();
    void addSkipButton();
    void addTexts();

    engine::Armature* skillArmature = nullptr;  // child
    engine::LabelTTF* text1 = nullptr;           // child
    engine::LabelTTF* text2 = nullptr;           // child
    engine::Sprite* heroPortrait = nullptr;      // child
    engine::Sprite* rivalPortrait = nullptr;     // child
};
