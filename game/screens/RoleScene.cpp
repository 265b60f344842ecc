/*
 * Builds the character screen from the profile and the inventory and keeps it in step when a sword
 * is tapped. In init(), initProperty() comes last and ends in updateProperty(), which fills in
 * what depends on the equipped sword. A tap runs menuOnSwitchWepon(): the battlefield first, if
 * there is one, then the profile, then the figure, and last the plates and marker, which read the
 * profile again.
 */
#include "screens/RoleScene.h"

#include <algorithm>
#include <cstdio>

#include "actors/Player.h"
#include "app/ResMgr.h"
#include "battle/GameLayer.h"
#include "data/ParamManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Inventory.h"
#include "hud/HudLayer.h"
#include "profile/UserDataManager.h"
#include "ui/KVButton.h"
#include "ui/KVMsgBox.h"
#include "ui/Navigation.h"

namespace {

constexpr const char* kFont = "Marker Felt";
// Also bounds the index into kSwordLevelItems, which has three entries, so this count must not
// exceed them. The pictures must keep the same order as those items.
constexpr int kSwords = kWenponCount;
constexpr const char* kSwordPictures[kSwords] = {"wp_reedfangjian.png", "wp_voltwingjian.png",
                                                 "wp_duskhiltjian.png"};
// The swords stand in a row; the marker sits behind the equipped one.
constexpr float kSwordX0 = 490;
// Sword i stands at 490 + 85 * i, which puts the third at 660. updateProperty() places the marker
// with the same sum.
constexpr float kSwordStep = 85;
constexpr float kSwordY = 350;
constexpr float kMarkerY = 395;

struct PlateRow {
    const char* key;
    float y;
};
// The rows must follow the order of RoleScene::Plate, because plates[] is filled by row number and
// read by that enum.
constexpr PlateRow kPlates[RoleScene::kPlateCount] = {
    {"role_level", 270}, {"role_life", 220}, {"role_chakela", 170},
    {"role_attack", 120}, {"role_crit", 70}, {"role_dodge", 20},
};

UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }

// The equipped sword as an index that can be used, whatever the save held.
int boundedSword(int index) { return std::clamp(index, 0, kSwords - 1); }

// Puts the number straight after the looked-up caption. Text beyond 127 bytes is cut off, and the
// result is still terminated.
std::string plateText(const char* key, int number) {
    char text[128];
    std::snprintf(text, sizeof text, "%s%d", ResMgr::getInstance()->getString(key).c_str(), number);
    return text;
}

}  // namespace

engine::Scene* RoleScene::nodeWithTheGame(GameLayer* game) {
    engine::Scene* s = engine::Scene::create();
    RoleScene* layer = create(game);
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

// When init() fails the layer has not yet been given to the autorelease pool, so it is deleted
// directly.
RoleScene* RoleScene::create(GameLayer* game) {
    auto* layer = new RoleScene();
    // The battlefield must be known while the screen is built.
    layer->setTheGame(game);
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool RoleScene::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("zjm.png")) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        bg->setPosition(engine::Director::getInstance()->getVisibleOrigin() +
                        engine::Vec2(visible.width / 2, visible.height / 2));
        addChild(bg, 0);
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, 2);
    if (KVButton* back = KVButton::create("btn_back.png", [this](engine::Ref* s) { menuBackCallback(s); })) {
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition(40, 438);
        menu->addItem(back);
    }
    addScreenArmature();
    addCounters();
    initWeapons(menu);
    initProperty(menu);
    setKeypadEnabled(true);
    return true;
}

void RoleScene::addScreenArmature() {
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(
        "armature/kaelun-screen.png", "armature/kaelun-screen.plist", "armature/kaelun-screen.xml");
    screenArmature = engine::Armature::create("kaelun-screen");
    if (!screenArmature) return;
    screenArmature->getAnimation()->setSpeedScale(0.5f);
    screenArmature->setAnchorPoint({0.5f, 0.5f});
    screenArmature->setPosition(230, 230);
    addChild(screenArmature, 1);
    screenArmature->getAnimation()->play("stand");
    showSwordOnFigure(profile()->getWeaponIndex());
}

// Changes only the sword's child armature, leaving the body's "stand" movement alone. Does nothing
// if the figure, the bone or the child is missing.
void RoleScene::showSwordOnFigure(int index) {
    engine::Bone* bone = screenArmature ? screenArmature->getBone("main-weapons") : nullptr;
    engine::Armature* sword = bone ? bone->getChildArmature() : nullptr;
    if (sword) sword->getAnimation()->playByIndex(boundedSword(index));
}

void RoleScene::addCounters() {
    UserDataManager* p = profile();
    struct Counter {
        const char* icon;
        float x;
        int value;
        bool isGold;  // the only counter refreshed while the screen is open
    };
    const Counter counters[] = {
        {"item_rice.png", 510, p->getRiceNum(), false},
        {"item_bluestone.png", 610, p->getBlueStone(), false},
        {"gold.png", 710, p->getGoldCoin(), true},
    };
    // The frame goes one layer below its icon and number so that both stay in front. A label that
    // cannot be created is skipped after its icon and frame are placed.
    for (const Counter& c : counters) {
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(c.icon)) {
            icon->setScale(0.7f);
            icon->setPosition(c.x, 450);
            addChild(icon, 2);
        }
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("btn_updata.png")) {
            frame->setScale(0.7f);
            frame->setPosition(c.x + 30, 450);
            addChild(frame, 1);
        }
        engine::LabelTTF* number = engine::LabelTTF::create(std::to_string(c.value), kFont, 16);
        if (!number) continue;
        number->setPosition(c.x + 40, 450);
        addChild(number, 2);
        if (c.isGold) goldLabel = number;
    }
}

void RoleScene::initWeapons(engine::Menu* menu) {
    for (int i = 0; i < kSwords; ++i) {
        KVButton* sword = KVButton::create(kSwordPictures[i], [this](engine::Ref* s) { menuOnSwitchWepon(s); });
        if (!sword) continue;
        sword->setAnchorPoint({0.5f, 0.5f});
        sword->setPosition(kSwordX0 + kSwordStep * static_cast<float>(i), kSwordY);
        // The tag carries the index to the tap handler: the second sword gets 101, and
        // menuOnSwitchWepon() subtracts the base to get 1 back.
        sword->setTag(kSwordTagBase + i);
        menu->addItem(sword);
    }
}

// Level, life and magic are set here only; level 3 shows a life of 400. Attack, crit and dodge
// start at 0 and are replaced by the updateProperty() call at the end, so the plates and the
// marker must be created before it. The plates have no callback.
void RoleScene::initProperty(engine::Menu* menu) {
    UserDataManager* p = profile();
    // A level below 1 read back from a damaged store reads as 1, as it does for the hero.
    const int level = std::max(1, p->getExpLevel());
    const int shown[kPlateCount] = {level, 100 * level + 100, static_cast<int>(p->getMagicValue()), 0, 0, 0};
    for (int i = 0; i < kPlateCount; ++i) {
        plates[i] = KVButton::create("bg_property.png", plateText(kPlates[i].key, shown[i]), nullptr);
        if (!plates[i]) continue;
        plates[i]->setAnchorPoint({0.5f, 0.5f});
        plates[i]->setRotation(-5.f);
        plates[i]->setTextHorizontalAlignment(engine::TextHAlignment::Left);
        plates[i]->setFontSize(20);
        plates[i]->setPosition(575, kPlates[i].y);
        menu->addItem(plates[i]);
    }
    equippedMarker = engine::Sprite::createWithSpriteFrameName("bg_equipped.png");
    if (equippedMarker) {
        equippedMarker->setAnchorPoint({0.5f, 0.5f});
        equippedMarker->setPosition(kSwordX0, kMarkerY);
        addChild(equippedMarker, 0);
    }
    updateProperty();
}

// An index outside the swords gives 0 and is not used on kSwordLevelItems. Otherwise the sword's
// upgrade level is read from the inventory on each call.
int RoleScene::computeDodge() const {
    const int index = profile()->getWeaponIndex();
    if (index < 0 || index >= kSwords) return 0;
    return ParamManager::getSwordDodge(index, engine::Inventory::shared().getItemBalance(kSwordLevelItems[index]));
}

// Reads the sword from the profile, so a change must be stored there before this is called. Damage
// loses its fraction: 37.9 shows as 37. A missing plate, marker or label is skipped.
void RoleScene::updateProperty() {
    UserDataManager* p = profile();
    const float index = static_cast<float>(boundedSword(p->getWeaponIndex()));
    if (equippedMarker) equippedMarker->setPosition(kSwordX0 + kSwordStep * index, kMarkerY);
    if (plates[PlateAttack])
        plates[PlateAttack]->setText(plateText("role_attack", static_cast<int>(p->getDamage(false))));
    if (plates[PlateCrit]) plates[PlateCrit]->setText(plateText("role_crit", static_cast<int>(p->getDamage(true))));
    if (goldLabel) goldLabel->setString(std::to_string(p->getGoldCoin()));
    dodge = computeDodge();
    if (plates[PlateDodge]) plates[PlateDodge]->setText(plateText("role_dodge", dodge));
}

// Takes the sword from the sender's tag, and does nothing when the sender is null or not a node.
// The profile is written with or without a battle, and before updateProperty(), which would
// otherwise place the marker by the old index.
void RoleScene::menuOnSwitchWepon(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int index = boundedSword(button->getTag() - kSwordTagBase);
    if (theGame) {
        if (Player* hero = theGame->getHero()) hero->switchWeapon(index, false);
        if (HudLayer* hud = theGame->getHud()) hud->updateWeapons();
    }
    profile()->setWeaponIndex(index);
    showSwordOnFigure(index);
    updateProperty();
}

void RoleScene::menuBackCallback(engine::Ref*) {
    popScreen(this);
    removeAllChildrenWithCleanup(true);
}

// The cached dodge is a plain number, not a child, so it keeps its last value.
void RoleScene::removeAllChildrenWithCleanup(bool cleanup) {
    engine::LayerColor::removeAllChildrenWithCleanup(cleanup);
    screenArmature = nullptr;
    goldLabel = nullptr;
    equippedMarker = nullptr;
    std::fill(std::begin(plates), std::end(plates), nullptr);
}

// While a message box is open, Back cancels that box and the screen stays; with none open it
// leaves the screen.
void RoleScene::keyBackClicked() {
    if (KVMsgBox* box = KVMsgBox::getCurMsgBox()) {
        box->menuCancelCallback(nullptr);
        return;
    }
    menuBackCallback(nullptr);
}

// A value outside the six plates, kPlateCount included, gives an empty string, as does a plate or
// text label that does not exist.
std::string RoleScene::getPlateText(Plate plate) const {
    KVButton* b = plate >= 0 && plate < kPlateCount ? plates[plate] : nullptr;
    return b && b->getTextLabel() ? b->getTextLabel()->getString() : std::string();
}

std::string RoleScene::getGoldText() const { return goldLabel ? goldLabel->getString() : std::string(); }
