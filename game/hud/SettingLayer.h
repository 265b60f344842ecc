#pragma once
// The in-battle pause menu, a modal dialog: back to the battle, the settings or help
// screen pushed on top, or (after a confirmation) the stage select or the main menu.
// Closing it any way but leaving the battle calls the owner's close selector, which
// resumes the battle. The latest one is reachable for the Back key.

#include "ui/KVDialog.h"

class SettingLayer : public KVDialog {
public:
    static SettingLayer* create(engine::Ref* target, SEL_CallFunc closeSelector);
    static SettingLayer* create();
    bool init(engine::Ref* target, SEL_CallFunc closeSelector);
    using KVDialog::init;

    static SettingLayer* getCurSettingLayer();

    void menuOnReturnGame(engine::Ref* sender);
    void menuOnGoSelect(engine::Ref* sender);
    void menuOnGoMainMenu(engine::Ref* sender);
    void menuOnAbout(engine::Ref* sender);
    void menuOnSetting(engine::Ref* sender);
    void onGoSelectOk();
    void onGoMainMenuOk();

    SettingLayer();
    ~SettingLayer() override;

private:
    bool build();
    void addPicture(const char* frame, engine::Vec2 anchor, engine::Vec2 position, int zOrder);
    bool addButton(const char* frame, const char* labelKey, void (SettingLayer::*handler)(engine::Ref*),
                   engine::Vec2 position);
    void confirmLeaving(SEL_CallFunc onOk);

    static SettingLayer* s_curSettingLayer;
};
