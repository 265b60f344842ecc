#pragma once
// The settings screen: music and sound-effect switches over the stored settings, the
// buttons of the other settings pages (options, controls), and the service contact line. Pushed over the main menu or a paused battle; Back pops it.
// Switching music on starts the front end's track whatever lies below.

#include "engine/render/LayerColor.h"

namespace engine {
class Menu;
class Scene;
}
class KVButton;

class SettingScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static SettingScene* create();
    bool init() override;

    void menuOnMusicSwitch(engine::Ref* sender);
    void menuOnSoundSwitch(engine::Ref* sender);
    void updateButtons();
    void menuBackCallback(engine::Ref* sender);
    void keyBackClicked() override;

    KVButton* getMusicButton() const { return musicButton; }
    KVButton* getSoundButton() const { return soundButton; }
    KVButton* getLanguageButton() const { return languageButton; }

private:
    void addPageButtons(engine::Menu* menu);

    KVButton* musicButton = nullptr;  // in the menu
    KVButton* soundButton = nullptr;  // in the menu
    KVButton* languageButton = nullptr;  // in the menu: the language entry (LanguageEntry.h)
};
