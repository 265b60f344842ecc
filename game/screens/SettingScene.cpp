/*
 * Shows the music and sound switches and keeps their look in step with Config, which holds the
 * real state. Each switch handler changes Config first and then calls updateButtons, which reads
 * both settings again and redraws both buttons. The button pointers are set in init and cleared on
 * the way out, and showSwitch accepts null for either.
 */
#include "screens/SettingScene.h"

#include "app/Config.h"
#include "app/ResMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "screens/MainMenuScene.h"
#include "ui/KVButton.h"
#include "ui/Navigation.h"

namespace {

constexpr const char* kSwitchOn = "tab_active.png";
constexpr const char* kSwitchOff = "tab.png";
constexpr const char* kFont = "Marker Felt";
constexpr float kContactSize = 20.f;

constexpr int kBackgroundZ = 0;
constexpr int kFrontZ = 1;

std::string text(const char* key) { return ResMgr::getInstance()->getString(key); }

// Picture and caption come from the same flag, so they can't disagree: on gives the active tab
// with the onKey text, off the plain tab with the offKey text.
void showSwitch(KVButton* button, bool on, const char* onKey, const char* offKey) {
    if (!button) return;
    button->setImage(on ? kSwitchOn : kSwitchOff);
    button->setText(text(on ? onKey : offKey));
}

}  // namespace

engine::Scene* SettingScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    SettingScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

SettingScene* SettingScene::create() { return engine::createAutoreleased<SettingScene>(); }

bool SettingScene::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("zjm.png")) {
        background->setPosition(visible.width / 2, visible.height / 2);
        addChild(background, kBackgroundZ);
    }
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("title_setting.png")) {
        title->setPosition(400.f, 430.f);
        addChild(title, kFrontZ);
    }

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    // Returns the button so that the two switches can be kept in members. The result is null when
    // creation fails, and nothing is added to the menu then.
    auto button = [menu](const char* frame, engine::Vec2 at, KVButton::Callback handler) {
        KVButton* b = KVButton::create(frame, std::move(handler));
        if (!b) return b;
        b->setAnchorPoint({0.5f, 0.5f});
        b->setPosition(at);
        menu->addItem(b);
        return b;
    };
    button("btn_back.png", {60.f, 430.f}, [this](engine::Ref* s) { menuBackCallback(s); });
    // The "on" picture is just a starting value for both switches; updateButtons below replaces it
    // with the stored state.
    musicButton = button(kSwitchOn, {400.f, 280.f}, [this](engine::Ref* s) { menuOnMusicSwitch(s); });
    soundButton = button(kSwitchOn, {400.f, 190.f}, [this](engine::Ref* s) { menuOnSoundSwitch(s); });
    updateButtons();
    addChild(menu, kFrontZ);

    if (engine::LabelTTF* contact = engine::LabelTTF::create(text("kefu_info"), kFont, kContactSize)) {
        // Anchored at its lower right corner, so a longer contact text grows to the left and keeps
        // its right edge at x = 750.
        contact->setAnchorPoint({1.f, 0.f});
        contact->setPosition(750.f, 50.f);
        addChild(contact, kFrontZ);
    }
    setKeypadEnabled(true);
    return true;
}

void SettingScene::updateButtons() {
    showSwitch(musicButton, Config::isMusicOn(), "button_music_on", "button_music_off");
    showSwitch(soundButton, Config::isSoundOn(), "button_sound_on", "button_sound_off");
}

void SettingScene::menuOnMusicSwitch(engine::Ref*) {
    if (Config::isMusicOn()) {
        Config::switchMusicOff();
    } else {
        Config::switchMusicOn();
        // Switching on has to start a track as well as store the setting. The sound switch has
        // nothing to start, so its handler changes the setting alone.
        MainMenuScene::playMenuMusic();
    }
    updateButtons();
}

void SettingScene::menuOnSoundSwitch(engine::Ref*) {
    if (Config::isSoundOn()) Config::switchSoundOff();
    else Config::switchSoundOn();
    updateButtons();
}

void SettingScene::menuBackCallback(engine::Ref*) {
    popScreen(this);
    // Removing the children takes the menu and both switches with it, hence the two resets below.
    // A later updateButtons then finds null and does nothing.
    removeAllChildrenWithCleanup(true);
    musicButton = nullptr;
    soundButton = nullptr;
}

void SettingScene::keyBackClicked() { menuBackCallback(nullptr); }
