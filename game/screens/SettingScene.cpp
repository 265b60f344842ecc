/*
 * Shows the two audio switches and the way to the other settings pages. Config holds the state: a
 * tap changes it there, and updateButtons then repaints both switches from Config, so the screen
 * keeps no copy of its own. The backdrop, back arrow and menu come from settings_page::build, and
 * the row of page buttons is laid out from the settingsPages table.
 */
#include "screens/SettingScene.h"

#include "app/Config.h"
#include "app/ResMgr.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "screens/LanguageEntry.h"
#include "screens/MainMenuScene.h"
#include "screens/SettingsPage.h"
#include "ui/KVButton.h"
#include "ui/Navigation.h"

namespace {

constexpr const char* kFont = "Marker Felt";
constexpr float kContactSize = 20.f;
constexpr int kFrontZ = 1;

// The other pages' buttons, in a row under the switches.
constexpr float kPagesY = 110.f;
constexpr float kPagesSpacing = 180.f;
constexpr float kPageTextSize = 22.f;

using settings_page::showSwitch;
using settings_page::text;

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
    engine::Menu* menu = settings_page::build(this, [this](engine::Ref* s) { menuBackCallback(s); });
    musicButton = settings_page::addButton(menu, settings_page::kSwitchOn, {400.f, 280.f},
                                           [this](engine::Ref* s) { menuOnMusicSwitch(s); });
    soundButton = settings_page::addButton(menu, settings_page::kSwitchOn, {400.f, 190.f},
                                           [this](engine::Ref* s) { menuOnSoundSwitch(s); });
    // Both buttons were made with the on picture and no text. This gives them their real look, so
    // it must follow their creation.
    updateButtons();
    addPageButtons(menu);

    if (engine::LabelTTF* contact = engine::LabelTTF::create(text("kefu_info"), kFont, kContactSize)) {
        // Anchored at the lower right corner, so a longer text grows to the left from x 750.
        contact->setAnchorPoint({1.f, 0.f});
        contact->setPosition(750.f, 50.f);
        addChild(contact, kFrontZ);
    }
    setKeypadEnabled(true);
    return true;
}

// The language entry follows the row of page buttons, one step to the right.
void SettingScene::addPageButtons(engine::Menu* menu) {
    const auto pages = settingsPages();
    // Centres the page buttons on x 400, not counting the language entry. Two pages give 400 - 180
    // / 2 = 310, so they stand at 310 and 490 and the language entry at 670. The unsigned size() -
    // 1 relies on the table having at least one row.
    const float first = 400.f - kPagesSpacing * static_cast<float>(pages.size() - 1) / 2.f;
    for (size_t i = 0; i < pages.size(); ++i) {
        const SettingsPageEntry& page = pages[i];
        const engine::Vec2 at(first + kPagesSpacing * static_cast<float>(i), kPagesY);
        // The handler copies the function pointer, since it is called long after this loop has
        // ended.
        if (KVButton* b = settings_page::addButton(menu, "alert_button.png", at, [open = page.open](engine::Ref*) { open(); })) {
            b->setText(text(page.textKey));
            b->setFontSize(kPageTextSize);
        }
    }
    const engine::Vec2 last(first + kPagesSpacing * static_cast<float>(pages.size()), kPagesY);
    languageButton = language_entry::create("alert_button.png", last, kPageTextSize);
    if (languageButton) menu->addItem(languageButton);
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
    // The pop comes before the refresh of the screen below, and the children go last. The three
    // pointers lead into the removed menu, so they are cleared; updateButtons passes over null
    // ones.
    popScreen(this);
    language_entry::refreshScreenBelow();
    removeAllChildrenWithCleanup(true);
    musicButton = nullptr;
    soundButton = nullptr;
    languageButton = nullptr;
}

void SettingScene::keyBackClicked() { menuBackCallback(nullptr); }
