/*
 * Builds the campaign map from the stored profile and routes its buttons to other screens. init
 * lays everything out once, so the markers keep the look that the unlocked and last scene ids gave
 * them at that moment. A marker's tag carries its scene id, and menuOnSelectScene turns the tag
 * back into the id to open the battle. Battles and custom levels replace the map, while the
 * upgrade screens go on top of it, so onEnter runs again on the way back and looks up the tutorial
 * step afresh.
 */
#include "screens/SelectScene.h"

#include <algorithm>
#include <string>

#include "app/ResMgr.h"
#include "battle/BattleExits.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "profile/UserDataManager.h"
#include "screens/SkillsUpdata.h"
#include "screens/WenponUpdata.h"
#include "story/GuideOutGameLayer.h"
#include "screens/CustomLevelsScene.h"
#include "ui/KVButton.h"
#include "ui/Navigation.h"


namespace {

// Loaded at the start of init, because the background and the tags ask for their frames by name.
constexpr const char* kSheets[] = {"ui/gameui.plist", "bullets/bullets.plist", "ui/gamescene.plist"};
constexpr const char* kBackground = "bg_newlevelselect.png";
constexpr const char* kOpenFrame = "pass_position.png";
constexpr const char* kLockedFrame = "nopass_position.png";
constexpr const char* kCurrentFrame = "now_position.png";

// Indexed by scene id: entry 0 is the tutorial's marker, entry 15 the last scene's. Swapping two
// rows swaps the places of two scenes, not which scene a marker starts.
constexpr engine::Vec2 kMarkerPositions[SelectScene::kSceneCount] = {
    {70.f, 205.f},  {155.f, 280.f}, {150.f, 180.f}, {180.f, 100.f}, {282.f, 256.f}, {392.f, 354.f},
    {476.f, 376.f}, {648.f, 399.f}, {493.f, 342.f}, {511.f, 236.f}, {360.f, 217.f}, {320.f, 125.f},
    {582.f, 170.f}, {722.f, 157.f}, {702.f, 100.f}, {650.f, 80.f},
};

// The current marker breathes: up to 1.2 and back, 0.2 s each way.
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.2f;

// Each marker carries its scene's number (the tutorial's, a word) on a tag at its upper
// right, so the player can tell one scene from the next in any state.
// Below the last markers, right of the upgrade screens; smaller than a menu button.
constexpr engine::Vec2 kCustomLevelsAt{700.f, 34.f};
constexpr float kCustomLevelsScale = 0.65f;  // smaller than the tabs: the map stays the main thing
constexpr const char* kBadgeFrame = "marker_badge.png";
constexpr const char* kNumberFont = "Marker Felt";
constexpr float kNumberSize = 15.f;
// The tag is placed this far in from the marker's right and top edges: on a marker 80 by 80 it
// goes to (72, 72).
constexpr float kBadgeInset = 8.f;
constexpr float kWordPadding = 12.f;  // the tutorial's word is wider than a number

constexpr int kBackgroundZ = 0;
constexpr int kMenuZ = 2;
constexpr int kFirstLevel = 1;


// Null when the button cannot be made, which callers check before adding it. The centre anchor
// makes `at` the middle of the picture, so a marker pulses around its own spot.
KVButton* centredButton(const char* frame, engine::Vec2 at, KVButton::Callback handler) {
    KVButton* button = KVButton::create(frame, std::move(handler));
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(at);
    return button;
}

// Puts the tag and its text on the marker as siblings, so that widening the tag leaves the letters
// unstretched; as children of the marker, both grow and shrink with its pulse. If either cannot be
// made, the marker goes without both.
void addSceneNumber(KVButton* marker, int sceneId) {
    const std::string text =
        sceneId == 0 ? ResMgr::getInstance()->getString("select_tutorial") : std::to_string(sceneId);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(kBadgeFrame);
    engine::LabelTTF* number = engine::LabelTTF::create(text, kNumberFont, kNumberSize);
    if (!badge || !number) return;
    const engine::Size box = marker->getContentSize();
    const engine::Size tag = badge->getContentSize();
    // The tag is never narrowed: a 60-wide word on a 30-wide tag gives (60 + 12) / 30 = 2.4, while
    // an 8-wide digit gives 0.67 and is held at 1.
    const float widen = std::max(1.f, (number->getContentSize().width + kWordPadding) / tag.width);
    badge->setScaleX(widen);
    badge->setPosition(box.width - kBadgeInset, box.height - kBadgeInset);
    number->setPosition(badge->getPosition());
    marker->addChild(badge, 2);
    marker->addChild(number, 3);
}

engine::Action* pulseForever() {
    using namespace engine;
    // ScaleTo goes to absolute scales, so a round ends at 1 again and the size does not drift
    // however long the map stays open.
    return RepeatForever::create(
        Sequence::create(ScaleTo::create(kPulseSeconds, kPulseScale), ScaleTo::create(kPulseSeconds, 1.f)));
}

}  // namespace

engine::Scene* SelectScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    SelectScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

SelectScene* SelectScene::create() { return engine::createAutoreleased<SelectScene>(); }

// Example with scene 5 unlocked and scene 3 last played: 6 is locked, 3 is current, 4 and 5 are
// open. With 7 as the last scene, no marker is current.
SelectScene::MarkerState SelectScene::markerState(int sceneId, int unlockScene, int lastScene) {
    if (sceneId > unlockScene) return MarkerState::Locked;
    if (sceneId == lastScene) return MarkerState::Current;
    return MarkerState::Open;
}

// The first unset flag decides, which fixes the order of the steps: a profile that has played the
// guide but not done the skill step gets the skill step, whatever its later flags say.
int SelectScene::tutorialStepDue(const UserDataManager& profile) {
    if (!profile.getHasGuidePlay()) return StepSelectGuideScene;
    if (!profile.getHasGuideSkillUpdate()) return StepSelectSkillScene;
    if (!profile.getHasGuideWeaponUpdate()) return StepSelectWeaponScene;
    if (!profile.getHasGuideDone()) return StepSelectFirstScene;
    return kNoTutorial;
}

bool SelectScene::init() {
    if (!engine::Layer::init()) return false;
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackground)) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        background->setPosition(visible.width / 2, visible.height / 2);
        addChild(background, kBackgroundZ);
    }
    markerMenu = engine::Menu::create();
    // With the menu at (0, 0), its items can be placed in the layer's own coordinates.
    markerMenu->setPosition(0.f, 0.f);
    if (KVButton* back = centredButton("btn_back.png", {60.f, 430.f}, [this](engine::Ref* s) { menuBackCallback(s); }))
        markerMenu->addItem(back);
    addMarkers(markerMenu);
    addChild(markerMenu, kMenuZ);
    addBottomButtons();
    setKeypadEnabled(true);
    return true;
}

void SelectScene::addMarkers(engine::Menu* menu) {
    const UserDataManager* profile = UserDataManager::sharedUserDataManager();
    for (int id = 0; id < kSceneCount; ++id) {
        KVButton* marker =
            centredButton(kOpenFrame, kMarkerPositions[id], [this](engine::Ref* s) { menuOnSelectScene(s); });
        if (!marker) continue;
        marker->setTag(kMarkerTagBase + id);
        switch (markerState(id, profile->getUnlockSceneID(), profile->getLastSceneID())) {
            case MarkerState::Locked:
                marker->setImage(kLockedFrame);
                // menuOnSelectScene does not look at the state again, so disabling the button is
                // what keeps a locked scene from being started.
                marker->setEnabled(false);
                break;
            case MarkerState::Current:
                marker->setImage(kCurrentFrame);
                marker->runAction(pulseForever());
                break;
            case MarkerState::Open: break;
        }
        addSceneNumber(marker, id);  // after the picture: its size places the number
        menu->addItem(marker);
    }
}

void SelectScene::addBottomButtons() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    auto add = [menu](const char* frame, engine::Vec2 at, KVButton::Callback handler) {
        if (KVButton* b = centredButton(frame, at, std::move(handler))) menu->addItem(b);
    };
    add("btn_player.png", {90.f, 45.f}, [this](engine::Ref* s) { menuOnRoleScene(s); });
    add("btn_skill.png", {230.f, 45.f}, [this](engine::Ref* s) { menuOnSkillScene(s); });
    add("btn_wenpon.png", {370.f, 45.f}, [this](engine::Ref* s) { menuOnWenponScene(s); });
    if (KVButton* custom = KVButton::create("tab_active.png", ResMgr::getInstance()->getString("custom_levels_button"),
                                            [this](engine::Ref* s) { menuOnCustomLevels(s); })) {
        custom->setAnchorPoint({0.5f, 0.5f});
        custom->setPosition(kCustomLevelsAt);
        custom->setScale(kCustomLevelsScale);
        menu->addItem(custom);
    }
    addChild(menu, kMenuZ);
}

// Null for an id without a marker, and after Back has cleared the menu pointer.
KVButton* SelectScene::getMarker(int sceneId) const {
    return markerMenu ? dynamic_cast<KVButton*>(markerMenu->getChildByTag(kMarkerTagBase + sceneId)) : nullptr;
}

void SelectScene::onEnter() {
    engine::Layer::onEnter();
    handOffToTutorial();
}

void SelectScene::handOffToTutorial() {
    const int step = tutorialStepDue(*UserDataManager::sharedUserDataManager());
    // A step left over from before a pushed screen never stacks under the new one.
    removeChildByTag(kTutorialTag);
    // Tested after the removal, so an old step also goes away when no further one is due.
    if (step == kNoTutorial) return;
    if (GuideOutGameLayer* guide = GuideOutGameLayer::create(static_cast<CurStep>(step)))
        addChild(guide, kTutorialZ, kTutorialTag);
}

void SelectScene::menuOnSelectScene(engine::Ref* sender) {
    auto* marker = dynamic_cast<engine::Node*>(sender);
    if (!marker) return;
    // Undoes the tag set in addMarkers: tag 103 is scene 3, opened at its level 1. When no battle
    // can be made, the map stays.
    const int sceneId = marker->getTag() - kMarkerTagBase;
    if (GameScene* battle = GameScene::scene(ParamManager::getGameLevel(sceneId, kFirstLevel)))
        engine::Director::getInstance()->replaceScene(battle);
}

// The three upgrade screens are pushed over the map and pop back to it.
void SelectScene::pushBottomScreen(BottomScreen which) {
    auto push = [](engine::Scene* next) {
        if (next) engine::Director::getInstance()->pushScene(next);
    };
    switch (which) {
        // Null tells the character screen that it is not opened from a battlefield.
        case BottomScreen::Role: pushRoleScreen(nullptr); break;
        case BottomScreen::Skills: push(SkillsUpdata::scene()); break;
        case BottomScreen::Forge: push(WenponUpdata::scene()); break;
    }
}

void SelectScene::menuOnRoleScene(engine::Ref*) { pushBottomScreen(BottomScreen::Role); }
void SelectScene::menuOnSkillScene(engine::Ref*) { pushBottomScreen(BottomScreen::Skills); }
void SelectScene::menuOnWenponScene(engine::Ref*) { pushBottomScreen(BottomScreen::Forge); }

// The custom levels replace the map, as a battle does; their Back brings a fresh map.
void SelectScene::menuOnCustomLevels(engine::Ref*) {
    if (engine::Scene* levels = CustomLevelsScene::scene()) engine::Director::getInstance()->replaceScene(levels);
}

void SelectScene::menuBackCallback(engine::Ref*) {
    goToMainMenu();
    // The move to the main menu is requested first, then the children go. markerMenu is a plain
    // pointer to one of them and has to be cleared with them, or getMarker would read a removed
    // node.
    removeAllChildrenWithCleanup(true);
    markerMenu = nullptr;
}

void SelectScene::keyBackClicked() { menuBackCallback(nullptr); }
