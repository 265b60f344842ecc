/*
 * Lists the level folders found on disk as buttons and opens the battle of the one tapped. init
 * reads the list once into levels, and showPage makes the buttons for the current page, tagging
 * each with its index in that list. menuOnLevel turns the tag back into the index, has LevelFolder
 * read the folder and then either replaces the scene with the battle or shows the problems in a
 * box. The tags stay right because nothing here changes levels after init.
 */
#include "screens/CustomLevelsScene.h"

#include <algorithm>
#include <string>

#include "app/ResMgr.h"
#include "battle/BattleExits.h"
#include "battle/GameScene.h"
#include "data/LevelFolder.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "ui/KVButton.h"
#include "ui/KVMsgBox.h"

namespace {

constexpr const char* kSheet = "ui/gameui.plist";
constexpr const char* kBackground = "bg_newlevelselect.png";
constexpr const char* kLevelFrame = "tab_active.png";
constexpr const char* kFont = "Marker Felt";
constexpr float kTitleSize = 30.f;
constexpr float kHintSize = 16.f;
constexpr float kFirstRowY = 340.f;
constexpr float kRowStep = 62.f;
// Dark ink: the map behind the list is light parchment.
constexpr engine::Color3B kInk{70, 45, 25};
constexpr int kMenuZ = 2;
constexpr int kLabelZ = 1;
constexpr int kRefusedZ = 10;
// The box shows this many problems; --inspect names them all.
constexpr size_t kProblemsShown = 3;

std::string text(const char* key) { return ResMgr::getInstance()->getString(key); }

engine::LabelTTF* addLabel(engine::Node* parent, const std::string& s, float size, engine::Vec2 at) {
    engine::LabelTTF* label = engine::LabelTTF::create(s, kFont, size);
    if (!label) return nullptr;
    label->setPosition(at);
    label->setColor(kInk);
    parent->addChild(label, kLabelZ);
    return label;
}

// An empty label selects the overload without text, as the back button does. The result is null
// when the button can't be made, so callers test it before adding it to a menu.
KVButton* centredButton(const char* frame, const std::string& label, engine::Vec2 at, KVButton::Callback handler) {
    KVButton* button = label.empty() ? KVButton::create(frame, std::move(handler)) : KVButton::create(frame, label, std::move(handler));
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(at);
    return button;
}

}  // namespace

engine::Scene* CustomLevelsScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    CustomLevelsScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

CustomLevelsScene* CustomLevelsScene::create() { return engine::createAutoreleased<CustomLevelsScene>(); }

std::filesystem::path CustomLevelsScene::levelsRoot() { return engine::FileUtils::shared().dataPath(kLevelsFolder); }

bool CustomLevelsScene::init() {
    if (!engine::Layer::init()) return false;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(kBackground)) {
        background->setPosition(visible.width / 2, visible.height / 2);
        addChild(background, 0);
    }
    addLabel(this, text("custom_levels_title"), kTitleSize, {visible.width / 2, 425.f});
    levels = LevelFolder::listLevels(levelsRoot());
    if (levels.empty()) addLabel(this, text("custom_levels_none"), kTitleSize * 0.7f, {visible.width / 2, 260.f});
    // The full path is part of the hint, so the player can see where level folders belong.
    addLabel(this, text("custom_levels_hint") + " " + levelsRoot().string(), kHintSize, {visible.width / 2, 40.f});

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    if (KVButton* back = centredButton("btn_back.png", "", {60.f, 430.f}, [this](engine::Ref* s) { menuBackCallback(s); }))
        menu->addItem(back);
    // Five levels or fewer fit on one page and get no pager. The pager sits in this menu, not in
    // pageMenu, so showPage doesn't remove the button whose tap called it.
    if (levels.size() > static_cast<size_t>(kLevelsPerPage)) {
        if (KVButton* next = centredButton(kLevelFrame, text("custom_levels_more"), {680.f, 100.f},
                                           [this](engine::Ref* s) { menuOnNextPage(s); }))
            menu->addItem(next);
    }
    addChild(menu, kMenuZ);
    showPage();
    setKeypadEnabled(true);
    return true;
}

void CustomLevelsScene::showPage() {
    // The first call comes from init, when there is no old page to take away.
    if (pageMenu) pageMenu->removeFromParentAndCleanup(true);
    pageMenu = engine::Menu::create();
    pageMenu->setPosition(0.f, 0.f);
    // With 12 levels, page 1 covers indexes 5 to 9 and page 2 covers 10 and 11, where std::min
    // stops the loop.
    const size_t first = static_cast<size_t>(page) * kLevelsPerPage;
    const float x = engine::Director::getInstance()->getVisibleSize().width / 2;
    for (size_t i = first; i < std::min(levels.size(), first + kLevelsPerPage); ++i) {
        // Rows count down from the top of the page: the first is at 340 and the fifth at 340 - 4 *
        // 62 = 92.
        const float y = kFirstRowY - kRowStep * static_cast<float>(i - first);
        KVButton* button = centredButton(kLevelFrame, levels[i].filename().string(), {x, y},
                                         [this](engine::Ref* s) { menuOnLevel(s); });
        if (!button) continue;
        // The index runs over the whole list, not the page, so the tag alone identifies the level:
        // index 7 gets tag 207.
        button->setTag(kLevelTagBase + static_cast<int>(i));
        pageMenu->addItem(button);
    }
    addChild(pageMenu, kMenuZ);
}

void CustomLevelsScene::menuOnNextPage(engine::Ref*) {
    // Division rounded up: 12 levels give (12 + 4) / 5 = 3 pages, and page 2 wraps to 0. With no
    // levels the page is set to 0, which avoids a modulo by zero.
    const int pages = static_cast<int>((levels.size() + kLevelsPerPage - 1) / kLevelsPerPage);
    page = pages > 0 ? (page + 1) % pages : 0;
    showPage();
}

void CustomLevelsScene::menuOnLevel(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // A tag below the base gives a negative number, which becomes a huge size_t, so the single
    // upper check below rejects it too.
    const size_t index = static_cast<size_t>(button->getTag() - kLevelTagBase);
    if (index >= levels.size()) return;
    LevelReading reading = LevelFolder::read(levels[index]);
    // A set level decides the outcome; the problems are looked at only without one. If no battle
    // scene can be made, the list stays up.
    if (reading.level) {
        if (GameScene* battle = GameScene::scene(reading.level)) engine::Director::getInstance()->replaceScene(battle);
        return;
    }
    const size_t shown = std::min(reading.problems.size(), kProblemsShown);
    std::string message = text("custom_level_refused");
    // The box names files inside the level folder; the folder's own place is shown below.
    const std::string folder = levels[index].string() + "/";
    for (size_t i = 0; i < shown; ++i) {
        std::string problem = reading.problems[i];
        // rfind with position 0 matches at the start only, so the folder's path later in the text
        // is left alone. With the folder /a/b/, the problem "/a/b/x: bad" becomes "x: bad".
        if (problem.rfind(folder, 0) == 0) problem.erase(0, folder.size());
        message += "\n" + problem;
    }
    KVMsgBox* box = KVMsgBox::create(this, message.c_str(), "button_ok", MSGBOX_SELECTOR(CustomLevelsScene::onRefusedOk),
                                     nullptr, nullptr, true);
    if (!box) return;
    box->setPosition(0.f, 0.f);
    addChild(box, kRefusedZ);
}

void CustomLevelsScene::menuBackCallback(engine::Ref*) { goToStageSelect(); }
