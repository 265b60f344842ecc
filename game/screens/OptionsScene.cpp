/*
 * Builds the options page: two volume levels with arrows, and up to four on/off buttons. init
 * passes a member function for each control to addLevel or addSwitch; on a tap it changes one
 * value in PlayerOptions and calls updateButtons, which reads the values back and rewrites the
 * texts. PlayerOptions holds the settings, and the page keeps no copy except shownFullscreen, the
 * state last drawn, so that update can notice a change made elsewhere.
 */
#include "screens/OptionsScene.h"

#include <string>

#include "app/PlayerOptions.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/platform/Platform.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "screens/SettingsPage.h"
#include "ui/Navigation.h"

namespace {

constexpr const char* kFont = "Marker Felt";
constexpr float kTextSize = 20.f;
constexpr int kFrontZ = 1;

// Two columns of three rows; a level has its arrows either side of its plate.
constexpr float kLeftX = 220.f;
constexpr float kRightX = 580.f;
constexpr float kRowY[] = {320.f, 225.f, 130.f};
// Measured from the plate's centre: in the left column the arrows stand at x 220 - 135 = 85 and
// 220 + 135 = 355.
constexpr float kArrowOffset = 135.f;

// Text and number are joined with nothing between them, so a space there has to be part of the
// text itself.
std::string percent(const char* key, int level) { return settings_page::text(key) + std::to_string(level) + "%"; }

}  // namespace

engine::Scene* OptionsScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    OptionsScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

OptionsScene* OptionsScene::create() { return engine::createAutoreleased<OptionsScene>(); }

bool OptionsScene::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
    engine::Menu* menu = settings_page::build(this, [this](engine::Ref*) { keyBackClicked(); });
    musicLevel = addLevel(menu, {kLeftX, kRowY[0]}, &OptionsScene::menuOnMusicVolume);
    effectsLevel = addLevel(menu, {kLeftX, kRowY[1]}, &OptionsScene::menuOnEffectsVolume);
    // A page has its own fullscreen button.
    if (engine::windowCanGoFullscreen())
        fullscreenButton = addSwitch(menu, {kLeftX, kRowY[2]}, &OptionsScene::menuOnFullscreen);
    rumbleButton = addSwitch(menu, {kRightX, kRowY[0]}, &OptionsScene::menuOnRumble);
    reduceFlashingButton = addSwitch(menu, {kRightX, kRowY[1]}, &OptionsScene::menuOnReduceFlashing);
    screenShakeButton = addSwitch(menu, {kRightX, kRowY[2]}, &OptionsScene::menuOnScreenShake);
    // The level labels were made empty, so this first call fills them in. It also sets
    // shownFullscreen before update starts comparing against it.
    updateButtons();
    setKeypadEnabled(true);
    scheduleUpdate();
    return true;
}

// Fullscreen can change without this page's button, so it is polled on each update. updateButtons
// stores the new state, which makes the two equal again and keeps it to one redraw per change.
void OptionsScene::update(float) {
    if (shownFullscreen != PlayerOptions::isFullscreen()) updateButtons();
}

// One handler serves both arrows and gets minus or plus kVolumeStep. The returned label is null if
// it can't be made; updateButtons then skips it, and the arrows still work.
engine::LabelTTF* OptionsScene::addLevel(engine::Menu* menu, engine::Vec2 at, void (OptionsScene::*change)(int)) {
    // The plate is a plain sprite outside the menu, so a tap on it changes nothing.
    if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(settings_page::kSwitchOn)) {
        plate->setPosition(at);
        addChild(plate, kFrontZ);
    }
    // The back arrow, and the same arrow turned round, step the level down and up.
    settings_page::addButton(menu, "btn_back.png", {at.x - kArrowOffset, at.y},
                             [this, change](engine::Ref*) { (this->*change)(-PlayerOptions::kVolumeStep); });
    if (KVButton* up = settings_page::addButton(menu, "btn_back.png", {at.x + kArrowOffset, at.y},
                                                [this, change](engine::Ref*) { (this->*change)(PlayerOptions::kVolumeStep); })) {
        up->setRotation(180.f);
    }
    engine::LabelTTF* level = engine::LabelTTF::create("", kFont, kTextSize);
    if (!level) return nullptr;
    level->setAnchorPoint({0.5f, 0.5f});
    level->setPosition(at);
    // One step above the plate, which has the same centre, so the text is drawn over it.
    addChild(level, kFrontZ + 1);
    return level;
}

// The button starts with the "on" picture whatever the setting is; the updateButtons call at the
// end of init passes the real state to showSwitch.
KVButton* OptionsScene::addSwitch(engine::Menu* menu, engine::Vec2 at, void (OptionsScene::*flip)()) {
    KVButton* b = settings_page::addButton(menu, settings_page::kSwitchOn, at, [this, flip](engine::Ref*) { (this->*flip)(); });
    if (b) b->setFontSize(kTextSize);
    return b;
}

void OptionsScene::updateButtons() {
    shownFullscreen = PlayerOptions::isFullscreen();
    if (musicLevel) musicLevel->setString(percent("option_musicvolume", PlayerOptions::getMusicVolume()));
    if (effectsLevel) effectsLevel->setString(percent("option_soundvolume", PlayerOptions::getEffectsVolume()));
    settings_page::showSwitch(fullscreenButton, PlayerOptions::isFullscreen(), "option_fullscreen_on", "option_fullscreen_off");
    settings_page::showSwitch(rumbleButton, PlayerOptions::isRumbleOn(), "option_rumble_on", "option_rumble_off");
    settings_page::showSwitch(reduceFlashingButton, PlayerOptions::isReduceFlashing(), "option_reduceflashing_on",
                              "option_reduceflashing_off");
    settings_page::showSwitch(screenShakeButton, PlayerOptions::isScreenShakeOn(), "option_screenshake_on",
                              "option_screenshake_off");
}

void OptionsScene::menuOnMusicVolume(int step) {
    // The label is then read back through the getter, so it shows the level PlayerOptions reports,
    // even if that differs from the sum passed in.
    PlayerOptions::setMusicVolume(PlayerOptions::getMusicVolume() + step);
    updateButtons();
}

void OptionsScene::menuOnEffectsVolume(int step) {
    PlayerOptions::setEffectsVolume(PlayerOptions::getEffectsVolume() + step);
    updateButtons();
}

void OptionsScene::menuOnFullscreen() {
    // The button shows what isFullscreen returns after the request, not the state asked for. If
    // that value changes later, update redraws the button.
    PlayerOptions::setFullscreen(!PlayerOptions::isFullscreen());
    updateButtons();
}

void OptionsScene::menuOnRumble() {
    PlayerOptions::setRumbleOn(!PlayerOptions::isRumbleOn());
    updateButtons();
}

void OptionsScene::menuOnReduceFlashing() {
    PlayerOptions::setReduceFlashing(!PlayerOptions::isReduceFlashing());
    updateButtons();
}

void OptionsScene::menuOnScreenShake() {
    PlayerOptions::setScreenShakeOn(!PlayerOptions::isScreenShakeOn());
    updateButtons();
}

void OptionsScene::keyBackClicked() { popScreen(this); }
