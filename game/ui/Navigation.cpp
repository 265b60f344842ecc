#include "ui/Navigation.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include "screens/HelpScene.h"
#include "screens/SettingScene.h"
#if __has_include("screens/RoleScene.h")
#include "screens/RoleScene.h"
#define KAELUN_HAVE_ROLE_SCENE 1
#endif

namespace {

[[maybe_unused]] void push(engine::Scene* next) {
    if (next) engine::Director::getInstance()->pushScene(next);
}

}  // namespace

void pushHelpScreen() { push(HelpScene::scene()); }

void pushSettingsScreen() { push(SettingScene::scene()); }

void pushRoleScreen([[maybe_unused]] GameLayer* game) {
#ifdef KAELUN_HAVE_ROLE_SCENE
    push(RoleScene::nodeWithTheGame(game));
#endif
}
