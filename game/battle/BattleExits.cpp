/*
 * Both exits build their screen and pass it to one helper, which keeps the current scene if given
 * null.
 */
#include "battle/BattleExits.h"

#include "engine/core/Director.h"
#include "screens/MainMenuScene.h"
#include "screens/SelectScene.h"

namespace {

void replaceWith(engine::Scene* next) {
    if (next) engine::Director::getInstance()->replaceScene(next);
}

}  // namespace

void goToStageSelect() { replaceWith(SelectScene::scene()); }

void goToMainMenu() { replaceWith(MainMenuScene::scene()); }
