/*
 * Holds what the settings pages have in common and the table of pages the settings screen offers.
 * build makes the shared frame and returns its menu, addButton fills that menu, and showSwitch
 * repaints a switch after its setting has changed. Pages open through push, which leaves the
 * current screen up when the new scene could not be made.
 */
#include "screens/SettingsPage.h"

#include <iterator>

#include "app/ResMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "screens/ControlsScene.h"
#include "screens/OptionsScene.h"

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kFrontZ = 1;

void push(engine::Scene* next) {
    if (next) engine::Director::getInstance()->pushScene(next);
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// SettingsPageEntry. The array has static storage, so the span handed out stays valid.
constexpr SettingsPageEntry kPages[] = {
    {"button_options", [] { push(OptionsScene::scene()); }},
    {"button_controls", [] { push(ControlsScene::scene()); }},
};

}  // namespace

std::span<const SettingsPageEntry> settingsPages() { return kPages; }

namespace settings_page {

std::string text(const char* key) { return ResMgr::getInstance()->getString(key); }

// A missing backdrop or title is left out and the rest is still built. No sheet is loaded here.
engine::Menu* build(engine::LayerColor* page, KVButton::Callback onBack) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("zjm.png")) {
        background->setPosition(visible.width / 2, visible.height / 2);
        page->addChild(background, kBackgroundZ);
    }
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("title_setting.png")) {
        title->setPosition(400.f, 430.f);
        page->addChild(title, kFrontZ);
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    addButton(menu, "btn_back.png", {60.f, 430.f}, std::move(onBack));
    page->addChild(menu, kFrontZ);
    return menu;
}

KVButton* addButton(engine::Menu* menu, const char* frame, engine::Vec2 at, KVButton::Callback handler) {
    KVButton* b = KVButton::create(frame, std::move(handler));
    if (!b) return b;
    b->setAnchorPoint({0.5f, 0.5f});
    b->setPosition(at);
    menu->addItem(b);
    return b;
}

void showSwitch(KVButton* button, bool on, const char* onKey, const char* offKey) {
    // Lets callers pass on addButton's result unchecked.
    if (!button) return;
    button->setImage(on ? kSwitchOn : kSwitchOff);
    button->setText(text(on ? onKey : offKey));
}

}  // namespace settings_page
