/*
 * Builds the title screen in one pass from the profile and the platform's version name, then
 * answers its buttons. A sprite, button or label that cannot be created is left out and the rest
 * still appears. The stored sword and start flag are read only during that pass, so later profile
 * changes do not alter a screen already built. Starting afresh goes through menuOnNewStart(),
 * which resets the profile and leaves by way of menuOnContinue().
 */
#include "screens/MainMenuScene.h"

#include <algorithm>

#include "app/Config.h"
#include "app/PlatBridge.h"
#include "app/ResMgr.h"
#include "battle/BattleExits.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "profile/UserDataManager.h"
#include "ui/KVButton.h"
#include "ui/KVMsgBox.h"
#include "ui/Navigation.h"

namespace {

constexpr const char* kSheets[] = {"ui/commonbtn.plist", "ui/mmui.plist"};
constexpr const char* kBackground = "zjm.png";
// The game's name, over the backdrop's upper right, clear of the exit button and the
// hero; the backdrop itself is shared with the other menus, which carry their own titles.
constexpr const char* kTitleLettering = "title_kaelun.png";
const engine::Vec2 kTitleLetteringAt{520.f, 372.f};
constexpr const char* kTitleArmature = "main";
constexpr const char* kWeaponBone = "main-weapons";
constexpr float kAnimationSpeed = 0.5f;
// The title armature's sword child has one movement per sword, in sword order.
constexpr int kSwordCount = 3;

// The message boxes take the highest layer, above the menu and the version label, which share
// layer 2.
constexpr int kBackgroundZ = 0;
constexpr int kTitleZ = 1;
constexpr int kMenuZ = 2;
constexpr int kVersionZ = 2;
constexpr int kBoxZ = 3;

constexpr const char* kFont = "Marker Felt";
constexpr float kVersionSize = 14.f;

std::string text(const char* key) { return ResMgr::getInstance()->getString(key); }

}  // namespace

engine::Scene* MainMenuScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    MainMenuScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

MainMenuScene* MainMenuScene::create() { return engine::createAutoreleased<MainMenuScene>(); }

// Runs before init(), which looks up its sprites by frame name and needs these sheets in the cache
// by then.
MainMenuScene::MainMenuScene() {
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

void MainMenuScene::playMenuMusic() {
    if (Config::isMusicOn()) engine::AudioEngine::getInstance().playBackgroundMusic(kMenuMusic, true);
}

bool MainMenuScene::init() {
    if (!engine::Layer::init()) return false;
    versionName = PlatBridge::getVersionName();
    playMenuMusic();
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackground)) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        background->setPosition(visible.width / 2, visible.height / 2);
        addChild(background, kBackgroundZ);
    }
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitleLettering)) {
        title->setPosition(kTitleLetteringAt);
        addChild(title, kBackgroundZ);
    }
    addTitleArmature();
    addButtons();
    addVersionLabel();
    setKeypadEnabled(true);
    return true;
}

// Registers the armature's files before creating it by name. The sword is a child armature on a
// bone and gets its own movement by index, apart from the body's "stand": a stored index of 7
// becomes 2, and -1 becomes 0. If the armature cannot be created, titleArmature stays null.
void MainMenuScene::addTitleArmature() {
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo("armature/main.png", "armature/main.plist",
                                                                   "armature/main.xml");
    titleArmature = engine::Armature::create(kTitleArmature);
    if (!titleArmature) return;
    titleArmature->getAnimation()->setSpeedScale(kAnimationSpeed);
    titleArmature->setAnchorPoint({0.5f, 0.5f});
    titleArmature->setPosition(250.f, 180.f);
    addChild(titleArmature, kTitleZ);
    titleArmature->getAnimation()->play("stand");
    engine::Bone* weapons = titleArmature->getBone(kWeaponBone);
    engine::Armature* sword = weapons ? weapons->getChildArmature() : nullptr;
    // A stored index from an older or damaged profile still shows a sword.
    const int index = std::clamp(UserDataManager::sharedUserDataManager()->getWeaponIndex(), 0, kSwordCount - 1);
    if (sword) sword->getAnimation()->playByIndex(index);
}

// Adds to buttonMenu, which must exist by then. The callback holds this screen's pointer, so it
// must not run after the screen is gone. Returns null, with nothing added, when the button cannot
// be created.
KVButton* MainMenuScene::addButton(const char* frame, const std::string& label, engine::Vec2 at,
                                   void (MainMenuScene::*handler)(engine::Ref*)) {
    KVButton* button = KVButton::create(frame, label, [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(at);
    buttonMenu->addItem(button);
    return button;
}

void MainMenuScene::addButtons() {
    buttonMenu = engine::Menu::create();
    buttonMenu->setPosition(0.f, 0.f);
    addChild(buttonMenu, kMenuZ);
    addButton("btn_help.png", "", {652.f, 55.f}, &MainMenuScene::menuOnAbout);
    addButton("btn_setting.png", "", {730.f, 55.f}, &MainMenuScene::menuOnSetting);
    addButton("btn_exit.png", "", {741.f, 433.f}, &MainMenuScene::menuOnExit);
    // A started profile gets Continue at y 260 and New game at y 155; otherwise Start alone takes
    // New game's place. New game asks before resetting, while Start resets at once.
    if (UserDataManager::sharedUserDataManager()->getHasStartGame() > 0) {
        addButton("tab_active.png", text("button_continuegame"), {610.f, 260.f}, &MainMenuScene::menuOnContinue);
        addButton("tab_active.png", text("button_newgame"), {610.f, 155.f}, &MainMenuScene::menuOnNewGame);
    } else {
        addButton("tab_active.png", text("button_startgame"), {610.f, 155.f}, &MainMenuScene::menuOnNewStart);
    }
}

void MainMenuScene::addVersionLabel() {
    engine::LabelTTF* version = engine::LabelTTF::create(versionName, kFont, kVersionSize);
    if (!version) return;
    version->setColor(engine::Color3B(255, 255, 255));
    version->setAnchorPoint({0.5f, 0.5f});
    version->setPosition(50.f, 30.f);
    addChild(version, kVersionZ);
}

// The kept pointers do not own their nodes and would dangle once the children are removed, so both
// are cleared in the same step.
void MainMenuScene::menuOnContinue(engine::Ref*) {
    goToStageSelect();
    removeAllChildrenWithCleanup(true);
    titleArmature = nullptr;
    buttonMenu = nullptr;
}

// Only asks. This method leaves the profile alone; the reset waits for OK to call onNewGameOk(),
// and Cancel has no handler here.
void MainMenuScene::menuOnNewGame(engine::Ref*) {
    KVMsgBox* box = KVMsgBox::create(this, "alert_newgame", "button_ok", MSGBOX_SELECTOR(MainMenuScene::onNewGameOk),
                                     "button_cancel", nullptr);
    if (!box) return;
    box->setPosition(0.f, 0.f);
    addChild(box, kBoxZ);
}

// Resets before leaving, so that the stage select opens on the fresh profile. The sender is only
// passed along and may be null.
void MainMenuScene::menuOnNewStart(engine::Ref* sender) {
    UserDataManager::sharedUserDataManager()->resetUserData();
    menuOnContinue(sender);
}

void MainMenuScene::onNewGameOk() { menuOnNewStart(nullptr); }

// Shared by the exit button and the Back key. The tag lets keyBackClicked() find an open box;
// without it each Back press would add another.
void MainMenuScene::showExitBox() {
    KVMsgBox* box = KVMsgBox::create(this, "info_exit", "button_ok", MSGBOX_SELECTOR(MainMenuScene::exit),
                                     "button_cancel", nullptr);
    if (!box) return;
    box->setPosition(0.f, 0.f);
    addChild(box, kBoxZ, kExitBoxTag);
}

void MainMenuScene::menuOnExit(engine::Ref*) { showExitBox(); }

void MainMenuScene::keyBackClicked() {
    if (getChildByTag(kExitBoxTag)) return;
    showExitBox();
}

void MainMenuScene::exit() { engine::Director::getInstance()->end(); }

// The help screen is pushed over this one, so the children stay in place for the return, unlike in
// menuOnContinue().
void MainMenuScene::menuOnAbout(engine::Ref*) { pushHelpScreen(); }

void MainMenuScene::menuOnSetting(engine::Ref*) { pushSettingsScreen(); }
