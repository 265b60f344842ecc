/*
 * Opens screens by pushing scenes on the director's stack and closes them by popping; a null scene
 * is dropped before it reaches the director.
 */
#include "ui/Navigation.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "screens/HelpScene.h"
#include "screens/LanguageEntry.h"
#include "screens/RoleScene.h"
#include "screens/SettingScene.h"

namespace {

void push(engine::Scene* next) {
    if (next) engine::Director::getInstance()->pushScene(next);
}

}  // namespace

void popScreen(engine::Node* screen) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = screen ? screen->getScene() : nullptr;
    // Once popped, the scene is no longer on top, so a repeated call fails this comparison.
    if (scene && director->getTopScene() == scene) director->popScene();
}

void pushHelpScreen() { push(HelpScene::scene()); }

void pushSettingsScreen() {
    language_entry::noteScreenBelow();
    push(SettingScene::scene());
}

void pushRoleScreen(GameLayer* game) { push(RoleScene::nodeWithTheGame(game)); }
