/*
 * Shows the help picture with key or button caps laid over it, and a back button. The constructor
 * loads the sprite sheet, init builds the page from it, and the destructor unloads it. The back
 * button and the Back key both end in menuBackCallback, which pops the screen.
 */
#include "screens/HelpScene.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/KVButton.h"
#include "ui/KVPromptCap.h"
#include "ui/Navigation.h"

namespace {

// The picture's six controls, each with its key or button at the lower right of its icon.
struct IconPrompt {
    PromptAction action;
    engine::Vec2 at;
};
// Fixed coordinates in two columns, x 112 and 482, while the picture is centred on the visible
// area. They don't follow the picture, so a moved or redrawn one needs new values here.
constexpr IconPrompt kIconPrompts[] = {
    {PromptAction::Walk, {112.f, 330.f}},     {PromptAction::Attack, {482.f, 330.f}},
    {PromptAction::Fireball, {112.f, 243.f}}, {PromptAction::BlackFlame, {482.f, 243.f}},
    {PromptAction::Guardian, {112.f, 158.f}}, {PromptAction::SwitchSword, {482.f, 158.f}},
};

}  // namespace

engine::Scene* HelpScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    HelpScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

HelpScene* HelpScene::create() { return engine::createAutoreleased<HelpScene>(); }

// Loaded before init runs, because init looks the picture up by frame name and needs its sheet in
// the cache.
HelpScene::HelpScene() { engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet); }

// The picture is large and only this screen shows it.
HelpScene::~HelpScene() { engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kSheet); }

bool HelpScene::init() {
    if (!engine::Layer::init()) return false;
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("helpbg.png")) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        background->setPosition(visible.width / 2, visible.height / 2);
        addChild(background, 0);
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    if (KVButton* back = KVButton::create("btn_back.png", [this](engine::Ref* s) { menuBackCallback(s); })) {
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition(50.f, 440.f);
        menu->addItem(back);
    }
    addChild(menu, 1);
    for (const IconPrompt& p : kIconPrompts) {
        // An action whose cap can't be made is left out, and the others still appear.
        if (KVPromptCap* cap = KVPromptCap::create(p.action)) {
            cap->setPosition(p.at);
            addChild(cap, 2);
        }
    }
    setKeypadEnabled(true);
    return true;
}

void HelpScene::menuBackCallback(engine::Ref*) {
    popScreen(this);
    removeAllChildrenWithCleanup(true);
}

void HelpScene::keyBackClicked() { menuBackCallback(nullptr); }
