/*
 * Builds the pause menu from pictures and buttons and routes each button to one of three outcomes.
 * Returning calls the owner's close selector and removes the menu; help and settings push a screen
 * and leave the menu in place; the two exits first open a confirmation box, whose OK selector
 * changes the scene. A static pointer, set on construction and cleared on destruction, gives other
 * code the latest menu.
 */
#include "hud/SettingLayer.h"

#include "app/ResMgr.h"
#include "battle/BattleExits.h"
#include "engine/render/Sprite.h"
#include "ui/KVButton.h"
#include "ui/KVMsgBox.h"
#include "ui/Navigation.h"

namespace {

constexpr const char* kBackdrop = "zjm.png";
constexpr const char* kTextButton = "tab_active.png";
constexpr int kPictureZ = 1;
constexpr int kConfirmZ = 2;

}  // namespace

// Not an owning reference; null when the latest menu has been destroyed or none was made.
SettingLayer* SettingLayer::s_curSettingLayer = nullptr;

SettingLayer::SettingLayer() { s_curSettingLayer = this; }

SettingLayer::~SettingLayer() {
    // Only the latest menu clears the pointer. If A is created, then B, the end of A must leave B
    // reachable.
    if (s_curSettingLayer == this) s_curSettingLayer = nullptr;
}

SettingLayer* SettingLayer::getCurSettingLayer() { return s_curSettingLayer; }

SettingLayer* SettingLayer::create(engine::Ref* target, SEL_CallFunc closeSelector) {
    auto* layer = new SettingLayer();
    if (layer->init(target, closeSelector)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

SettingLayer* SettingLayer::create() { return create(nullptr, nullptr); }

bool SettingLayer::init(engine::Ref* target, SEL_CallFunc closeSelector) {
    // build adds children, so it runs only once the dialog base has initialised.
    return KVDialog::init(target, closeSelector, true) && build();
}

// The backdrop copy at z 0 makes every tap on the backdrop count as inside, so only a
// tap beyond the picture closes the dialog.
bool SettingLayer::build() {
    addPicture(kBackdrop, {0.5f, 0.5f}, {400.f, 240.f}, -1);
    addPicture(kBackdrop, {0.f, 0.f}, {0.f, 0.f}, 0);
    addPicture("title_menu.png", {0.5f, 0.5f}, {400.f, 430.f}, kPictureZ);
    // The chain stops at the first button that cannot be made; init then fails and create returns
    // null, so no menu appears with an exit missing.
    return addButton("btn_back.png", nullptr, &SettingLayer::menuOnReturnGame, {60.f, 430.f}) &&
           addButton(kTextButton, "button_returngame", &SettingLayer::menuOnReturnGame, {400.f, 310.f}) &&
           addButton(kTextButton, "button_goselect", &SettingLayer::menuOnGoSelect, {400.f, 220.f}) &&
           addButton(kTextButton, "button_gomainmenu", &SettingLayer::menuOnGoMainMenu, {400.f, 130.f}) &&
           addButton("btn_help.png", nullptr, &SettingLayer::menuOnAbout, {645.f, 55.f}) &&
           addButton("btn_setting.png", nullptr, &SettingLayer::menuOnSetting, {730.f, 55.f});
}

void SettingLayer::addPicture(const char* frame, engine::Vec2 anchor, engine::Vec2 position, int zOrder) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing picture is only decoration lost, so it is skipped, unlike a missing button, which
    // fails the build.
    if (!picture) return;
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    addChild(picture, zOrder);
}

bool SettingLayer::addButton(const char* frame, const char* labelKey, void (SettingLayer::*handler)(engine::Ref*),
                             engine::Vec2 position) {
    // A null key gives an empty label, for frames used without text such as btn_back.png.
    const std::string label = labelKey ? ResMgr::getInstance()->getString(labelKey) : std::string();
    KVButton* button = KVButton::create(frame, label, [this, handler](engine::Ref* s) { (this->*handler)(s); });
    if (!button) return false;
    button->setPosition(position);
    addChild(button, kPictureZ);
    return true;
}

void SettingLayer::menuOnReturnGame(engine::Ref*) {
    // The close selector or the removal may drop the last other reference to this menu; keep holds
    // it alive until the function returns.
    engine::RefPtr<SettingLayer> keep = this;
    kvCall(getTarget(), getCloseSelector());
    removeFromParentAndCleanup(true);
}

// Cancel has no selector: it only closes the box, and the pause menu stays.
void SettingLayer::confirmLeaving(SEL_CallFunc onOk) {
    // The box gets this menu as its target, so onOk must be a selector of SettingLayer.
    KVMsgBox* box = KVMsgBox::create(this, "alert_back", "button_ok", onOk, "button_cancel", nullptr);
    if (!box) return;
    box->setPosition(0.f, 0.f);
    // At z 2 the box lies above the menu's pictures and buttons at z 1.
    addChild(box, kConfirmZ);
}

// Nothing is left yet at this point: onGoSelectOk runs only from the box's OK button.
void SettingLayer::menuOnGoSelect(engine::Ref*) { confirmLeaving(KV_SELECTOR(SettingLayer::onGoSelectOk)); }
void SettingLayer::menuOnGoMainMenu(engine::Ref*) { confirmLeaving(KV_SELECTOR(SettingLayer::onGoMainMenuOk)); }

// The battle stays paused below the pushed screen, with this menu still open.
void SettingLayer::menuOnAbout(engine::Ref*) { pushHelpScreen(); }
void SettingLayer::menuOnSetting(engine::Ref*) { pushSettingsScreen(); }

// Leaving replaces the whole battle, so it is not resumed first.
void SettingLayer::onGoSelectOk() { goToStageSelect(); }
void SettingLayer::onGoMainMenuOk() { goToMainMenu(); }
