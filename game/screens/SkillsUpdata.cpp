/*
 * Sells levels of three skills for gold and demonstrates the chosen one. Three values drive the
 * screen: selectedSkill, the owned curLevel read from the inventory, and the targetLevel the
 * player is looking at. Choosing a tab, tapping a level or buying changes them, and updataInfo
 * then repaints tabs, text, locks, price and animation from them. A purchase runs as one inventory
 * transaction in buyLevels. The demonstration keeps going through OnAnimationEvent, which starts
 * the follow-up when a movement completes.
 */
#include "screens/SkillsUpdata.h"

#include <algorithm>
#include <cstdio>

#include "app/ResMgr.h"
#include "app/RunReport.h"
#include "data/ParamManager.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Inventory.h"
#include "profile/UserDataManager.h"
#include "screens/WenponUpdata.h"
#include "story/GuideOutGameLayer.h"
#include "ui/KVButton.h"
#include "ui/Navigation.h"

// The screen constructed last, or null once that one is destroyed. The pointer does not own it.
SkillsUpdata* SkillsUpdata::s_curSkillUpdata = nullptr;

namespace {

constexpr int kEmberorb = 1;
constexpr int kSolbrand = 2;
constexpr int kAegor = 3;
constexpr const char* kLevelItems[3] = {kItemEmberorbUpdata, kItemSolbrandUpdata, kItemAegorUpdata};
// Highest level index by skill, counted from 0: a cap of 4 means five levels, 0 to 4, and a cap of
// 2 means three.
constexpr int kLevelCaps[3] = {4, 4, 2};

// Pieces with the same z are drawn in the order they were added, so the pictures at kMenuZ stay
// behind the tabs and buttons only while init calls addDecorations first.
constexpr int kBackZ = -10;
constexpr int kMenuZ = -9;
constexpr int kCounterZ = -8;
constexpr int kHeroZ = -7;
constexpr int kFireZ = -6;
// Level button i stands at 350 + 97 * i: 350, 447, 544, 641, 738. The guardian form's three places
// are the first, third and fifth of these.
constexpr float kLevelX0 = 350;
constexpr float kLevelStep = 97;
constexpr float kLevelY = 205;
// The guardian form has three levels; they spread over the whole row.
constexpr float kAegorLevelX[3] = {350, 544, 738};
constexpr engine::Vec2 kHeroAt{505, 342};
constexpr engine::Vec2 kFireHiddenAt{475, 410};

UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }

// Turns a skill number into an array index and holds it in range: 1 gives 0, 3 gives 2, and a
// stray 7 also gives 2.
int skillSlot(int skill) { return std::clamp(skill, kEmberorb, kAegor) - 1; }

void play(engine::Armature* armature, const char* movement) {
    if (armature) armature->getAnimation()->play(movement);
}

engine::Armature* makeArmature(const char* name, float speed) {
    engine::Armature* armature = engine::Armature::create(name);
    if (!armature) return nullptr;
    armature->setScale(0.7f);
    armature->getAnimation()->setSpeedScale(speed);
    return armature;
}

// One base name serves three files: kaelun stands for armature/kaelun.png, .plist and .xml. This
// has to run before makeArmature asks for the same name.
void loadArmature(const char* name) {
    const std::string base = std::string("armature/") + name;
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml");
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

engine::Scene* SkillsUpdata::scene() {
    engine::Scene* s = engine::Scene::create();
    SkillsUpdata* layer = create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

SkillsUpdata* SkillsUpdata::create() { return engine::createAutoreleased<SkillsUpdata>(); }

SkillsUpdata::SkillsUpdata() {
    s_curSkillUpdata = this;
    // Save first: loading alone would throw away what other screens changed in memory
    // and have not written yet, such as the sword equipped on the character screen.
    profile()->saveUserData();
    profile()->loadUserData();
}

SkillsUpdata::~SkillsUpdata() {
    // Cleared only if it still points here: when a newer screen was built before this one was
    // destroyed, the pointer belongs to the newer one.
    if (s_curSkillUpdata == this) s_curSkillUpdata = nullptr;
}

bool SkillsUpdata::init() {
    if (!engine::Layer::init()) return false;
    addDecorations();
    addTabs();
    addLevelButtons();
    addBuyAndBack();
    addArmatures();
    addGoldCounter();
    // Last, because it moves the level buttons and fills the labels made above. Run earlier, it
    // would find null pointers, skip them and leave the texts empty.
    chooseSkill(kEmberorb);
    return true;
}

void SkillsUpdata::onEnter() {
    engine::Layer::onEnter();
    if (profile()->getHasGuideSkillUpdate()) return;
    if (GuideOutGameLayer* guide = GuideOutGameLayer::create(StepUpdateSkill)) {
        // Set before addChild, so the guide knows its screen by the time it enters the running
        // scene.
        guide->setSkillUpdateLayer(this);
        addChild(guide, GuideOutGameLayer::kZOrder);
    }
}

void SkillsUpdata::addDecorations() {
    struct Picture {
        const char* frame;
        engine::Vec2 at;
        int z;
    };
    const Picture pictures[] = {
        {"zjm.png", {400, 240}, kBackZ},
        {"text_bg.png", {540, 105}, kMenuZ},
        {"bg_light.png", {518, 190}, kMenuZ},
        {"line.png", {543, 204}, kMenuZ},
    };
    for (const Picture& p : pictures) {
        if (engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(p.frame)) {
            s->setPosition(p.at);
            addChild(s, p.z);
        }
    }
    desLabel = engine::LabelTTF::create("", "Marker Felt", 16);
    if (desLabel) {
        desLabel->setAnchorPoint({0.f, 0.5f});
        desLabel->setPosition(370, 105);
        addChild(desLabel, kCounterZ);
    }
}

void SkillsUpdata::addTabs() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
    const char* keys[3] = {"skill_1", "skill_2", "skill_3"};
    const float y[3] = {350, 250, 150};
    const engine::MenuItem::Callback onTab[3] = {
        [this](engine::Ref* s) { menuOnSkill1(s); },
        [this](engine::Ref* s) { menuOnSkill2(s); },
        [this](engine::Ref* s) { menuOnSkill3(s); },
    };
    // Tab i stands for skill i + 1, which updataInfo relies on to light the active one. A tab that
    // could not be made stays null and is skipped there.
    for (int i = 0; i < 3; ++i) {
        tabs[i] = KVButton::create("tab.png", ResMgr::getInstance()->getString(keys[i]), onTab[i]);
        if (!tabs[i]) continue;
        tabs[i]->setPosition(135, y[i]);
        menu->addItem(tabs[i]);
    }
}

// Button i stands for level i, counted from 0. menuOnUpdata reads the level back from the button's
// tag. The positions set here are only a start, as chooseSkill places the row anew for the chosen
// skill.
void SkillsUpdata::addLevelButtons() {
    for (int i = 0; i < kLevelButtons; ++i) {
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(0, 0);
        menu->setTag(kLevelTagBase + i);
        addChild(menu, kMenuZ);
        levelButtons[i] = KVButton::create("skill_off.png", [this](engine::Ref* s) { menuOnUpdata(s); });
        if (!levelButtons[i]) continue;
        levelButtons[i]->setIsShowZoomAction(false);
        levelButtons[i]->setTag(kLevelTagBase + i);
        levelButtons[i]->setPosition(kLevelX0 + kLevelStep * static_cast<float>(i), kLevelY);
        levelButtons[i]->addSprite(engine::Sprite::createWithSpriteFrameName("level_lock.png"));
        levelButtons[i]->setAddSpritePosition({50, 50});
        menu->addItem(levelButtons[i]);
    }
}

void SkillsUpdata::addBuyAndBack() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
    buyButton = KVButton::create("btn_updata.png", "", [this](engine::Ref* s) { menuOnBuyUpdata(s); });
    if (buyButton) {
        buyButton->addSprite(engine::Sprite::createWithSpriteFrameName("gold.png"));
        buyButton->setAddSpritePosition({25, 20});
        buyButton->setPosition(400, 45);
        menu->addItem(buyButton);
    }
    if (KVButton* back = KVButton::create("btn_back.png", [this](engine::Ref* s) { menuOnBack(s); })) {
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition(40, 438);
        back->setIsBackButton(true);
        menu->addItem(back);
    }
}

void SkillsUpdata::addArmatures() {
    loadArmature("kaelun");
    loadArmature("skill-fire");
    loadArmature("skill");
    // One listener serves both armatures, so OnAnimationEvent has to tell them apart by the
    // movement's name.
    auto listen = [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
        OnAnimationEvent(a, type, movement);
    };
    heroArmature = makeArmature("kaelun", 0.5f);
    if (heroArmature) {
        heroArmature->setPosition(kHeroAt);
        heroArmature->getAnimation()->connectMovementEvent(*this, listen);
        addChild(heroArmature, kHeroZ);
    }
    fireArmature = makeArmature("skill-fire", 0.5f);
    if (fireArmature) {
        fireArmature->setAnchorPoint({0.5f, 0.5f});
        fireArmature->setVisible(false);
        fireArmature->getAnimation()->connectMovementEvent(*this, listen);
        addChild(fireArmature, kFireZ);
    }
}

void SkillsUpdata::addGoldCounter() {
    // The frame first: at one z-order the coin added after it is drawn on top.
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("btn_updata.png")) {
        frame->setScale(0.7f);
        frame->setPosition(720, 450);
        addChild(frame, kCounterZ);
    }
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("gold.png")) {
        icon->setScale(0.7f);
        icon->setPosition(690, 450);
        addChild(icon, kCounterZ);
    }
    goldLabel = engine::LabelTTF::create("", "Marker Felt", 16);
    if (goldLabel) {
        goldLabel->setPosition(725, 450);
        addChild(goldLabel, kCounterZ);
    }
}

// ---- levels and prices -----------------------------------------------------------------------

int SkillsUpdata::levelCap(int skill) { return kLevelCaps[skillSlot(skill)]; }

// Sums the steps after `from` up to and including `to`: going from level 1 to 3 adds the prices in
// records 3 and 4. With `to` at or below `from` the loop does not run and the price is 0. Callers
// keep both levels within levelCap.
int SkillsUpdata::priceOfLevels(int skill, int from, int to) {
    int sum = 0;
    // Record level = level index + 1; each record carries the price of reaching it.
    for (int i = from + 1; i <= to; ++i) sum += ParamManager::getSkillInfoByTypeAndLever(skill, i + 1)->price;
    return sum;
}

std::string SkillsUpdata::getDesString(const char* firstKey, int number, const char* secondKey) {
    return WenponUpdata::getDesString(firstKey, number, secondKey);
}

void SkillsUpdata::readCurLevel() {
    // A balance outside the skill's levels (a damaged store) reads as the nearest level.
    const int balance = engine::Inventory::shared().getItemBalance(kLevelItems[skillSlot(selectedSkill)]);
    // With a cap of 4, a balance of -1 reads as 0 and one of 9 as 4.
    curLevel = std::clamp(balance, 0, levelCap(selectedSkill));
}

// ---- tabs and level buttons ------------------------------------------------------------------

void SkillsUpdata::chooseSkill(int skill) {
    selectedSkill = skillSlot(skill) + 1;
    readCurLevel();
    // Preselects the next level to buy. At the cap the target equals the owned level, so the price
    // is 0 and the buy button hides.
    targetLevel = std::min(curLevel + 1, levelCap(selectedSkill));
    for (int i = 0; i < kLevelButtons; ++i) {
        if (!levelButtons[i]) continue;
        const float x = selectedSkill == kAegor && i < 3 ? kAegorLevelX[i] : kLevelX0 + kLevelStep * static_cast<float>(i);
        levelButtons[i]->setPosition(x, kLevelY);
    }
    updataInfo();
}

void SkillsUpdata::menuOnSkill1(engine::Ref*) { chooseSkill(kEmberorb); }
void SkillsUpdata::menuOnSkill2(engine::Ref*) { chooseSkill(kSolbrand); }
void SkillsUpdata::menuOnSkill3(engine::Ref*) { chooseSkill(kAegor); }

void SkillsUpdata::menuOnUpdata(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // This only chooses; nothing is bought yet. The player may skip ahead, the price then covering
    // the levels in between, or look at an owned level, which costs 0.
    targetLevel = std::clamp(button->getTag() - kLevelTagBase, 0, levelCap(selectedSkill));
    updataInfo();
}

// ---- refresh ---------------------------------------------------------------------------------

void SkillsUpdata::updataInfo() {
    // A level below 1 read back from a damaged store reads as 1, as it does for the hero.
    expLevel = std::max(1, profile()->getExpLevel());
    // Read again, since a purchase may just have changed the balance. targetLevel is left alone
    // here, so callers set it first.
    readCurLevel();
    for (int i = 0; i < 3; ++i)
        if (tabs[i]) tabs[i]->setImage(i + 1 == selectedSkill ? "tab_active.png" : "tab.png");
    showDescription();
    showLevelButtons();
    showCostInfo();
    showSkillDisplay();
    if (goldLabel) goldLabel->setString(std::to_string(profile()->getGoldCoin()));
}

void SkillsUpdata::showDescription() {
    // Records count from 1 and levels from 0, hence the + 1. The hero's level adds to the damage
    // shown: with 20 in the record and hero level 10, Emberorb shows 20 + 30 + 40 = 90 and
    // Solbrand 20 + 40 + 50 = 110. The third skill shows a text without a number.
    const int v = ParamManager::getSkillInfoByTypeAndLever(selectedSkill, targetLevel + 1)->damage;
    std::string text;
    if (selectedSkill == kEmberorb) {
        damage = v + 3 * expLevel + 40;
        text = getDesString(targetLevel < 2 ? "skill1_1_start" : "skill1_3_start", damage, "skill_end");
    } else if (selectedSkill == kSolbrand) {
        damage = v + 4 * expLevel + 50;
        text = getDesString(targetLevel < 2 ? "skill2_1_start" : "skill2_3_start", damage, "skill_end");
    } else {
        damage = 0;
        char key[32];
        std::snprintf(key, sizeof key, "skill3_%d_start", targetLevel + 1);
        text = ResMgr::getInstance()->getString(key);
    }
    if (desLabel) desLabel->setString(text);
}

void SkillsUpdata::showLevelButtons() {
    for (int i = 0; i < kLevelButtons; ++i) {
        KVButton* b = levelButtons[i];
        if (!b) continue;
        // The highlight follows the target, the lock the owned level: with level 1 owned and 3
        // chosen, button 3 is lit, and 2, 3 and those above carry the lock.
        b->setImage(i == targetLevel ? "skill_on.png" : "skill_off.png");
        b->showAddSprite(i > curLevel);
        b->setVisible(selectedSkill != kAegor || i < 3);
    }
}

void SkillsUpdata::showCostInfo() {
    price = priceOfLevels(selectedSkill, curLevel, targetLevel);
    if (!buyButton) return;
    // The sum is 0 when the target is already owned, so there is nothing to offer.
    buyButton->setVisible(price != 0);
    buyButton->setText(std::to_string(price));
}

void SkillsUpdata::showSkillDisplay() {
    if (heroArmature) heroArmature->setPosition(kHeroAt);
    auto hideFire = [this] {
        if (!fireArmature) return;
        fireArmature->setVisible(false);
        fireArmature->setPosition(kFireHiddenAt);
    };
    auto showFire = [this](const engine::Vec2& at, const char* movement) {
        if (!fireArmature) return;
        fireArmature->setVisible(true);
        fireArmature->setPosition(at);
        play(fireArmature, movement);
    };
    if (selectedSkill == kEmberorb) {
        hideFire();
        // The stronger look starts at level index 2, the same point at which showDescription
        // changes its text. Solbrand below switches there too.
        play(heroArmature, targetLevel <= 1 ? "penhuo2" : "penhuo20");
    } else if (selectedSkill == kSolbrand) {
        play(heroArmature, "skill");
        if (targetLevel < 2) showFire({465, 400}, "blackfire");
        else showFire({400, 400}, "drag");
    } else {
        hideFire();
        const char* change[3] = {"change1", "change2", "change3"};
        play(heroArmature, change[std::clamp(targetLevel, 0, 2)]);
    }
}

// ---- buying ----------------------------------------------------------------------------------

void SkillsUpdata::menuOnBuyUpdata(engine::Ref*) {
    // An owned level can be the target. buyLevels sets the level to the target, so without this
    // test a purchase could lower it.
    if (curLevel >= targetLevel) return;
    const int cost = priceOfLevels(selectedSkill, curLevel, targetLevel);
    if (profile()->getGoldCoin() >= cost && buyLevels(cost)) {
        // Needs curLevel before it moves up: from 1 to 3 it spins buttons 2 and 3. The report
        // further down needs the new level, so the order of these lines matters.
        spinBoughtButtons(curLevel + 1, targetLevel);
        curLevel = targetLevel;
        RunReport::shared().notePurchase(kLevelItems[skillSlot(selectedSkill)], cost, curLevel);
    }
    // Done after a failed purchase as well: with level 1 owned, 4 chosen and too little gold, the
    // choice falls back to 2.
    targetLevel = std::min(curLevel + 1, levelCap(selectedSkill));
    updataInfo();
}

// The gold and the level change together or not at all: a kill or a failed write in
// between must neither charge for nothing nor lose the level already owned.
bool SkillsUpdata::buyLevels(int cost) {
    engine::Inventory& inventory = engine::Inventory::shared();
    const char* item = kLevelItems[skillSlot(selectedSkill)];
    // The chain stops at the first step that fails, and that false becomes the transaction's
    // answer. Going from level 1 to 3, the item's balance runs 1, 0, 3; giving 3 without taking
    // first would leave 4. A first purchase takes 0 of the item, which has to count as success.
    return inventory.transaction([&] {
        // A level is set, not added: take the whole balance, then give the new level.
        return inventory.takeVirtualItem(kItemGoldCoin, cost) &&
               inventory.takeVirtualItem(item, inventory.getItemBalance(item)) &&
               inventory.giveItem(item, targetLevel);
    });
}

void SkillsUpdata::spinBoughtButtons(int from, int to) {
    // A full turn ends at the starting angle, so the buttons need no reset afterwards.
    for (int i = from; i <= to && i < kLevelButtons; ++i)
        if (levelButtons[i]) levelButtons[i]->runAction(engine::RotateBy::create(1.5f, 360.f));
}

// ---- the demonstration -----------------------------------------------------------------------

void SkillsUpdata::OnAnimationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    if (type != engine::COMPLETE) return;
    struct Next {
        const char* completed;
        bool onFire;
        const char* next;
    };
    // Follow-ups by completed movement. change2 leads to aegor-attack2 and then aegor-walk2, which
    // has no row, so nothing more is started from here; skill, drag and blackfire name themselves
    // and start over. The first match wins and the reporting armature is not looked at, so a
    // movement name has to belong to one armature only.
    static constexpr Next kChain[] = {
        {"skill-1", false, "stand"},          {"penhuo1", false, "stand"},
        {"penhuo10", false, "stand"},         {"penhuo2", false, "stand"},
        {"penhuo20", false, "stand"},         {"skill", false, "skill"},
        {"change", false, "aegor-stand"},     {"drag", true, "drag"},
        {"blackfire", true, "blackfire"},     {"change1", false, "aegor-attack1"},
        {"change2", false, "aegor-attack2"},  {"change3", false, "aegor-attack3"},
        {"aegor-attack1", false, "aegor-walk1"}, {"aegor-attack2", false, "aegor-walk2"},
        {"aegor-attack3", false, "aegor-walk3"},
    };
    for (const Next& n : kChain) {
        if (movement != n.completed) continue;
        play(n.onFire ? fireArmature : heroArmature, n.next);
        return;
    }
}

// ---- leaving ---------------------------------------------------------------------------------

void SkillsUpdata::menuOnBack(engine::Ref*) {
    // Leaves first, then clears the children through the override below, which also resets the
    // pointers.
    popScreen(this);
    removeAllChildrenWithCleanup(true);
}

void SkillsUpdata::removeAllChildrenWithCleanup(bool cleanup) {
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
    // These pointers lead to children that have just been removed. Once null, they are passed over
    // by the refresh methods, and the text getters answer with an empty string.
    std::fill(std::begin(tabs), std::end(tabs), nullptr);
    std::fill(std::begin(levelButtons), std::end(levelButtons), nullptr);
    buyButton = nullptr;
    desLabel = nullptr;
    goldLabel = nullptr;
    heroArmature = nullptr;
    fireArmature = nullptr;
}

std::string SkillsUpdata::getDescription() const { return desLabel ? desLabel->getString() : std::string(); }
std::string SkillsUpdata::getGoldText() const { return goldLabel ? goldLabel->getString() : std::string(); }
