#pragma once
// The upgrade-screen tutorial: one spotlight on one button with a message, for one step
// of the walk from the stage select into the tutorial battle, through one guided skill
// upgrade and one guided forge, and on into the first stage.
//
// While the layer is shown it takes every touch (priority -129, above menus), so nothing
// else on the screen can be used. A tap inside the spotlight runs the step once; later
// taps are ignored until the screen goes away or the layer removes itself.

#include "engine/core/Layer.h"
#include "ui/KVFocusScope.h"

class SkillsUpdata;
class WenponUpdata;

enum CurStep : int {
    StepSelectGuideScene = 0,   // stage select: scene 0 marker
    StepSelectSkillScene = 1,   // stage select: skill-screen button
    StepUpdateSkill = 2,        // skill screen: upgrade button
    StepSelectWeaponScene = 3,  // stage select: forge button
    StepUpdateWeapon = 4,       // sword forge: forge action button
    StepSelectFirstScene = 5,   // stage select: scene 1 marker
};

class GuideOutGameLayer : public engine::Layer, public KVFocusScope {
public:
    static constexpr int kOverlayTag = 1000;
    // Where every screen adds the layer.
    static constexpr int kZOrder = 10000;
    static constexpr int kTouchPriority = -129;
    // How long a guided upgrade shows its result before the screen closes.
    static constexpr float kUpgradeShowSeconds = 2.5f;

    static GuideOutGameLayer* create(CurStep step);
    bool init(CurStep step);
    using engine::Layer::init;

    void setSkillUpdateLayer(SkillsUpdata* layer) { skillUpdateLayer = layer; }
    void setWeaponUpdateLayer(WenponUpdata* layer) { weaponUpdateLayer = layer; }

    // Builds the spotlight of the current step (it never advances the step).
    void guideNext();
    void onGuideFinishedFunc() { isBusy = false; }

    void guideSelectGuideScene();
    void guideSelectSkillScene();
    void guideUpdateSkill();
    void guideSelectWeaponScene();
    void guideUpdateWeapon();
    void guideSelectFirstScene();
    void updateSkillSchedule(float dt);
    void updateWeaponSchedule(float dt);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    // The spotlight, while it waits for its tap.
    void addFocusTargets(std::vector<KVFocusTarget>& out) override;

    CurStep getCurStep() const { return curStep; }
    bool getIsBusy() const { return isBusy; }

    GuideOutGameLayer() = default;

private:
    void addMessage(engine::Node* overlay);
    void addRing();
    void runStep();
    // Pops the upgrade screen and clears it, once its guided upgrade has been seen.
    void closeUpgradeScreen(engine::Node* screen);

    CurStep curStep = StepSelectGuideScene;
    bool isBusy = false;
    SkillsUpdata* skillUpdateLayer = nullptr;   // not owned
    WenponUpdata* weaponUpdateLayer = nullptr;  // not owned
};
