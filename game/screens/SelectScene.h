#pragma once
// The campaign map: sixteen scene markers (tag 100 + scene id), locked beyond the
// profile's unlocked scene, the last scene played pulsing, the rest open. An open marker
// starts that scene's first level. The bottom row pushes the character screen, the skill
// screen and the sword forge, and opens the custom levels. Back goes to the main menu.
//
// Every time the map enters the running scene (also when a pushed screen pops back to
// it) it hands the player to the upgrade-screen tutorial step that is due, if any.

#include "engine/core/Layer.h"

namespace engine {
class Menu;
class Scene;
}  // namespace engine
class KVButton;
class UserDataManager;

class SelectScene : public engine::Layer {
public:
    static constexpr int kSceneCount = 16;
    static constexpr int kMarkerTagBase = 100;
    static constexpr int kTutorialZ = 10000;
    static constexpr int kTutorialTag = 10000;
    // tutorialStepDue's answer when every tutorial step is done.
    static constexpr int kNoTutorial = -1;
    enum class MarkerState { Locked, Current, Open };
    enum class BottomScreen { Role, Skills, Forge };

    static engine::Scene* scene();
    static SelectScene* create();
    bool init() override;
    void onEnter() override;

    void menuOnSelectScene(engine::Ref* sender);
    void menuOnRoleScene(engine::Ref* sender);
    void menuOnSkillScene(engine::Ref* sender);
    void menuOnWenponScene(engine::Ref* sender);
    void menuOnCustomLevels(engine::Ref* sender);
    void menuBackCallback(engine::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    // The state of the marker of `sceneId` for unlocked scene U and last scene C (the
    // locked test wins, so a last scene beyond U still reads as locked).
    static MarkerState markerState(int sceneId, int unlockScene, int lastScene);
    // The tutorial step (a CurStep) due on the map for the profile's flags, or kNoTutorial.
    static int tutorialStepDue(const UserDataManager& profile);

    KVButton* getMarker(int sceneId) const;

private:
    void addMarkers(engine::Menu* menu);
    void addBottomButtons();
    void handOffToTutorial();
    static void pushBottomScreen(BottomScreen which);

    engine::Menu* markerMenu = nullptr;  // child: the markers and the back button
};
