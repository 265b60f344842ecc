#pragma once
// The settings' options page: music and effect levels (arrows down and up), fullscreen
// (desktop only; a web page keeps its own button), rumble, reduced flashing and screen
// shake, each stored at once (app/PlayerOptions.h). Back pops it.

#include "engine/render/LayerColor.h"

namespace engine {
class LabelTTF;
class Menu;
class Scene;
}
class KVButton;

class OptionsScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static OptionsScene* create();
    bool init() override;
    void keyBackClicked() override;
    // F11 or Alt+Enter may switch fullscreen while the page is open.
    void update(float dt) override;

    void menuOnMusicVolume(int step);
    void menuOnEffectsVolume(int step);
    void menuOnFullscreen();
    void menuOnRumble();
    void menuOnReduceFlashing();
    void menuOnScreenShake();
    void updateButtons();

    // Null where the page does not offer it (fullscreen on the web).
    KVButton* getFullscreenButton() const { return fullscreenButton; }
    KVButton* getRumbleButton() const { return rumbleButton; }
    KVButton* getReduceFlashingButton() const { return reduceFlashingButton; }
    KVButton* getScreenShakeButton() const { return screenShakeButton; }
    engine::LabelTTF* getMusicLevel() const { return musicLevel; }
    engine::LabelTTF* getEffectsLevel() const { return effectsLevel; }

private:
    engine::LabelTTF* addLevel(engine::Menu* menu, engine::Vec2 at, void (OptionsScene::*change)(int));
    KVButton* addSwitch(engine::Menu* menu, engine::Vec2 at, void (OptionsScene::*flip)());

    engine::LabelTTF* musicLevel = nullptr;    // children
    engine::LabelTTF* effectsLevel = nullptr;
    KVButton* fullscreenButton = nullptr;      // in the menu
    KVButton* rumbleButton = nullptr;
    KVButton* reduceFlashingButton = nullptr;
    KVButton* screenShakeButton = nullptr;
    bool shownFullscreen = false;
};
