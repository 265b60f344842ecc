#include "battle/BattleExits.h"

#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/core/Director.h"
#include "profile/UserDataManager.h"

#include "battle/BattleParts.h"
#ifdef KAELUN_HAVE_SELECT_SCENE
#include "screens/SelectScene.h"
#endif
#ifdef KAELUN_HAVE_MAIN_MENU
#include "screens/MainMenuScene.h"
#endif

namespace {

void replaceWith(engine::Scene* next) {
    if (next) engine::Director::getInstance()->replaceScene(next);
}

#ifndef KAELUN_HAVE_SELECT_SCENE
// Until the stage select exists, go where its one obvious tap would lead: the first
// level of the profile's current scene (which the door has just moved on).
engine::Scene* stageSelectStandIn() {
    const int scene = UserDataManager::sharedUserDataManager()->getLastSceneID();
    return GameScene::scene(ParamManager::getGameLevel(scene, 1));
}
#endif

}  // namespace

void goToStageSelect() {
#ifdef KAELUN_HAVE_SELECT_SCENE
    replaceWith(SelectScene::scene());
#else
    replaceWith(stageSelectStandIn());
#endif
}

void goToMainMenu() {
#ifdef KAELUN_HAVE_MAIN_MENU
    replaceWith(MainMenuScene::scene());
#else
    goToStageSelect();
#endif
}
