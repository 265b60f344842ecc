#include "story/GuideOutGameLayer.h"
#include "story/Spotlight.h"

#include <cmath>
#include <cstdio>

#include "app/ResMgr.h"
#include "app/RunReport.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Inventory.h"
#include "profile/UserDataManager.h"
#include "screens/SkillsUpdata.h"
#include "screens/WenponUpdata.h"
#include "ui/Navigation.h"

namespace {

// The message sits where it hides nothing the step points at.
constexpr engine::Vec2 kMessageAt{400, 240};
constexpr engine::Vec2 kForgeMessageAt{300, 150};
constexpr engine::Vec2 kFirstSceneMessageAt{400, 200};
constexpr engine::Color3B kMessageColor{107, 222, 255};
// What the guided forge costs and gives, whatever the forge's own price.
constexpr int kGuidedForgeGold = 200;

UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }

// Replaces the running scene instead of stacking on it, so the battle has no menu beneath it to
// pop back to. If no scene can be made, the current screen stays.
void replaceWithBattle(int scene, int level) {
    if (GameScene* battle = GameScene::scene(ParamManager::getGameLevel(scene, level)))
        engine::Director::getInstance()->replaceScene(battle);
}

// Keeps the current scene underneath, so popping the upgrade screen later uncovers it again.
void push(engine::Scene* next) {
    if (next) engine::Director::getInstance()->pushScene(next);
}

engine::Vec2 messagePosition(CurStep step) {
    if (step == StepUpdateWeapon) return kForgeMessageAt;
    if (step == StepSelectFirstScene) return kFirstSceneMessageAt;
    return kMessageAt;
}

}  // namespace

GuideOutGameLayer* GuideOutGameLayer::create(CurStep step) { return engine::createAutoreleased<GuideOutGameLayer>(step); }

bool GuideOutGameLayer::init(CurStep step) {
    if (!engine::Layer::init()) return false;
    isBusy = false;
    curStep = step;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The step must be stored by now, because it indexes the centre, radius and scale tables.
    guideNext();
    return true;
}

// ---- the spotlight ---------------------------------------------------------------------------

void GuideOutGameLayer::guideNext() {
    const int k = curStep;
    engine::ClippingNode* overlay = createSpotlight(mOutGuideCenters[k], mOutGuideRadius[k]);
    if (!overlay) return;
    overlay->setTag(kOverlayTag);
    addMessage(overlay);
    addSpotlightPrompt(overlay, mOutGuideCenters[k], mOutGuideRadius[k]);
    addChild(overlay);
    addRing();
}

void GuideOutGameLayer::addMessage(engine::Node* overlay) {
    engine::Sprite* board = engine::Sprite::create("guide/guideBg.png");
    if (!board) return;
    board->setPosition(messagePosition(curStep));
    char key[32];
    // Message keys count from 1 while steps count from 0: step 0 reads guideOutInfo1 and step 5
    // reads guideOutInfo6.
    std::snprintf(key, sizeof key, "guideOutInfo%d", static_cast<int>(curStep) + 1);
    engine::LabelTTF* text = engine::LabelTTF::create(ResMgr::getInstance()->getString(key), "Marker Felt", 20,
                                                      engine::Size(400, 60), engine::TextHAlignment::Left,
                                                      engine::TextVAlignment::Center);
    if (text) {
        // Anchored at the middle of its left edge, so the text box starts at x = 50 on the board
        // whatever its width.
        text->setAnchorPoint({0.f, 0.5f});
        text->setPosition(50, 50);
        text->setColor(kMessageColor);
        board->addChild(text);
    }
    overlay->addChild(board, kSpotlightArrowZ - 1);  // under the arrow
}

void GuideOutGameLayer::addRing() {
    engine::Sprite* ring = engine::Sprite::create("guide/guideCircle.png");
    if (!ring) return;
    const int k = curStep;
    ring->setPosition(mOutGuideCenters[k]);
    ring->setScale(mOutGuideScale[k]);
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.f, 360.f)));
    // A child of the layer, not of the overlay, so the ring keeps turning after a tap has removed
    // the spotlight and its message.
    addChild(ring);
}

// ---- the tap ---------------------------------------------------------------------------------

void GuideOutGameLayer::addFocusTargets(std::vector<KVFocusTarget>& out) {
    if (isBusy || !getChildByTag(kOverlayTag)) return;  // only while the spotlight is up
    const int k = curStep;
    // The spotlight is tested against the touch's own location, so it is in world points.
    const engine::Vec2 at = mOutGuideCenters[k];
    const float r = mOutGuideRadius[k];
    out.push_back({this, k, {at.x - r, at.y - r, 2 * r, 2 * r}, at});
}

bool GuideOutGameLayer::onTouchBegan(engine::Touch* touch) {
    const int k = curStep;
    const engine::Vec2 d = touch->getLocation() - mOutGuideCenters[k];
    // Squared distances are compared, which needs no root, and a touch exactly on the circle
    // counts as inside.
    const bool inside = d.x * d.x + d.y * d.y <= mOutGuideRadius[k] * mOutGuideRadius[k];
    if (inside && !isBusy) {
        isBusy = true;
        removeChildByTag(kOverlayTag, true);
        // The step may take this layer off its parent, so no member is used after this call.
        runStep();
    }
    // Claimed whatever it hit: nothing under the tutorial may be used meanwhile.
    return true;
}

void GuideOutGameLayer::runStep() {
    switch (curStep) {
    case StepSelectGuideScene: guideSelectGuideScene(); break;
    case StepSelectSkillScene: guideSelectSkillScene(); break;
    case StepUpdateSkill: guideUpdateSkill(); break;
    case StepSelectWeaponScene: guideSelectWeaponScene(); break;
    case StepUpdateWeapon: guideUpdateWeapon(); break;
    case StepSelectFirstScene: guideSelectFirstScene(); break;
    }
}

// ---- the steps -------------------------------------------------------------------------------

void GuideOutGameLayer::guideSelectGuideScene() { replaceWithBattle(0, 1); }

void GuideOutGameLayer::guideSelectSkillScene() {
    // The layer leaves before the push, so the screen below is free of it when uncovered. From
    // here on only the free function is called, never a member.
    removeFromParentAndCleanup(true);
    push(SkillsUpdata::scene());
}

void GuideOutGameLayer::guideSelectWeaponScene() {
    removeFromParentAndCleanup(true);
    push(WenponUpdata::scene());
}

void GuideOutGameLayer::guideUpdateSkill() {
    if (skillUpdateLayer) {
        // The target level is set before the buy handler is called directly, in place of a tap on
        // its button.
        skillUpdateLayer->setTargetSkillLever(1);
        skillUpdateLayer->menuOnBuyUpdata(nullptr);
        profile()->setHasGuideSkillUpdate(true);
        profile()->saveUserData();
    }
    scheduleOnce([this](float dt) { updateSkillSchedule(dt); }, kUpgradeShowSeconds, "updateSkillSchedule");
}

void GuideOutGameLayer::guideUpdateWeapon() {
    if (weaponUpdateLayer) {
        weaponUpdateLayer->setSelectedWeapon(0);
        weaponUpdateLayer->showUpdataSucceed();
        // The inventory refuses a take larger than the balance, so a poorer player keeps
        // what he has and still gets the level: the lesson must not fail. The two are
        // still one change, so a kill between them cannot charge without the level.
        engine::Inventory& inventory = engine::Inventory::shared();
        const int gold = profile()->getGoldCoin();
        inventory.transaction([&] {
            // The result of the take is dropped and only that of the gift is returned, so a
            // refused payment does not decide the outcome.
            inventory.takeVirtualItem(kItemGoldCoin, kGuidedForgeGold);
            return inventory.giveItem(kItemReedfangUpdata, 1);
        });
        // The price reported is the measured drop in gold: a balance of 500 falls to 300 and
        // reports 200, while 150 is left alone and reports 0.
        RunReport::shared().notePurchase(kItemReedfangUpdata, gold - profile()->getGoldCoin(),
                                         inventory.getItemBalance(kItemReedfangUpdata));
        profile()->setHasGuideWeaponUpdate(true);
        profile()->saveUserData();
        // The forge shows the lesson's result for a while before it closes: its gold and
        // level must read the new balance now, not when the screen is next opened.
        weaponUpdateLayer->updateWenponInfo();
    }
    scheduleOnce([this](float dt) { updateWeaponSchedule(dt); }, kUpgradeShowSeconds, "updateWeaponSchedule");
}

void GuideOutGameLayer::guideSelectFirstScene() {
    // Saved before the scene changes, so the flag is stored even if no battle can be made.
    profile()->setHasGuideDone(true);
    profile()->saveUserData();
    replaceWithBattle(1, 1);
}

void GuideOutGameLayer::updateSkillSchedule(float) { closeUpgradeScreen(skillUpdateLayer); }

void GuideOutGameLayer::updateWeaponSchedule(float) { closeUpgradeScreen(weaponUpdateLayer); }

void GuideOutGameLayer::closeUpgradeScreen(engine::Node* screen) {
    // Clearing the screen removes this layer too; keep it alive until the call returns.
    engine::RefPtr<GuideOutGameLayer> keep(this);
    // With no screen set, this layer is handed over in its place and nothing is cleared
    // afterwards.
    popScreen(screen ? screen : this);
    if (screen) screen->removeAllChildrenWithCleanup(true);
    profile()->saveUserData();
}
