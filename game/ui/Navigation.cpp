#include "ui/Navigation.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#if __has_include("screens/HelpScene.h")
#include "screens/HelpScene.h"
#define KAELUN_HAVE_HELP_SCENE 1
#endif
#if __has_include("screens/SettingScene.h")
#include "screens/SettingScene.h"
#define KAELUN_HAVE_SETTING_SCENE 1
#endif
#if __has_include("screens/RoleScene.h")
#include "screens/RoleScene.h"
#define KAELUN_HAVE_ROLE_SCENE 1
#endif

namespace {

[[maybe_unused]] void push(engine::Scene* next) {
    if (next) engine::Director::getInstance()->pushScene(next);
}

}  // namespace

void pushHelpScreen() {
#ifdef KAELUN_HAVE_HELP_SCENE
    push(HelpScene::scene());
#endif
}

void pushSettingsScreen() {
#ifdef KAELUN_HAVE_SETTING_SCENE
    push(SettingScene::scene());
#endif
}

void pushRoleScreen([[maybe_unused]] GameLayer* game) {
#ifdef KAELUN_HAVE_ROLE_SCENE
    push(RoleScene::nodeWithTheGame(game));
#endif
}
