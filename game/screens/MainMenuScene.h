#pragma once
// The title screen: the hero holding his equipped sword, the version name, help,
// settings and exit, and either Start (nobody has played yet) or Continue and New game.
// Which of them appear is decided from the profile when the screen is built.
//
// Back shows the exit box once (a second Back while it is open does nothing); its OK
// ends the application. A new game resets the profile and opens the stage select.

#include <string>

#include "engine/core/Layer.h"

namespace engine {
class Armature;
class Menu;
class Scene;
}  // namespace engine
class KVButton;

class MainMenuScene : public engine::Layer {
public:
    static constexpr int kExitBoxTag = 886;
    static constexpr const char* kMenuMusic = "sounds/background.mp3";

    static engine::Scene* scene();
    static MainMenuScene* create();
    bool init() override;
    MainMenuScene();

    void menuOnContinue(engine::Ref* sender);
    void menuOnNewGame(engine::Ref* sender);
    void menuOnNewStart(engine::Ref* sender);
    void onNewGameOk();
    void menuOnExit(engine::Ref* sender);
    void exit();
    void menuOnAbout(engine::Ref* sender);
    void menuOnSetting(engine::Ref* sender);
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    // Starts the front end's looping track, if music is on.
    static void playMenuMusic();

    const std::string& getVersionName() const { return versionName; }
    engine::Armature* getTitleArmature() const { return titleArmature; }
    engine::Menu* getButtonMenu() const { return buttonMenu; }

private:
    void addTitleArmature();
    void addButtons();
    void addVersionLabel();
    void showExitBox();
    KVButton* addButton(const char* frame, const std::string& text, engine::Vec2 at,
                        void (MainMenuScene::*handler)(engine::Ref*));

    std::string versionName;
    engine::Armature* titleArmature = nullptr;  // child
    engine::Menu* buttonMenu = nullptr;         // child
};
