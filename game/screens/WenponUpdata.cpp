/*
 * Runs the forge screen, where gold buys a chance to raise the level of one of three swords. A tab
 * calls chooseSword, which copies that sword's base figures into wenponInfo; the forge buttons
 * read this copy for price and chance. Levels live in the inventory and the ten-times counts in
 * the profile, so the layer itself keeps little more than the selected index and pointers to its
 * children. A forge runs as one inventory transaction, shows its result badges and then calls
 * updateWenponInfo, which works out the texts afresh. The labels must exist before the first
 * chooseSword, or its texts are dropped silently.
 */
#include "screens/WenponUpdata.h"

#include <algorithm>
#include <cstdio>

#include "app/ResMgr.h"
#include "app/RunReport.h"
#include "battle/GameLayer.h"
#include "data/ParamManager.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Inventory.h"
#include "profile/UserDataManager.h"
#include "story/GuideOutGameLayer.h"
#include "ui/KVButton.h"
#include "ui/Navigation.h"

// Set by the constructor, so it points at the screen built last, even before that screen is shown.
WenponUpdata* WenponUpdata::s_curWeaponUpdata = nullptr;

namespace {

constexpr const char* kFont = "Marker Felt";
// Guaranteed successes of a ten-times forge, by sword and by forge count T:
// T <= 2, 3 <= T <= 4, T >= 5. The forge grows stingier as the player returns.
constexpr int kGuaranteed[kWenponCount][3] = {{6, 5, 4}, {6, 5, 4}, {7, 6, 5}};
constexpr engine::Color3B kGrowthRed{255, 0, 0};

constexpr int kBackZ = -10;
constexpr int kDecorZ = -9;
constexpr int kMenuZ = -8;
// The price icons and labels are added at kMenuZ + 1, which is this same -7, so changing either
// value alters how badges and labels overlap.
constexpr int kBadgeZ = -7;
constexpr engine::Vec2 kBadgeAt{450, 350};
// Indexed by sword, like the tab names, the tab callbacks, kGuaranteed and kSwordLevelItems; the
// order must be the same in all of them.
constexpr float kTabY[kWenponCount] = {355, 255, 155};
constexpr float kRowY[3] = {90, 170, 250};

UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }

// A sword's level is simply the number of its level items in the inventory, counted from 0.
int inventoryLevel(int sword) { return engine::Inventory::shared().getItemBalance(kSwordLevelItems[sword]); }

// The pattern must take exactly one int. Longer output would be cut to 31 characters; the patterns
// used here stay far below that.
std::string format(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

const std::string& textOf(const engine::LabelTTF* label) {
    // The function returns a reference, so the empty text for a null label has to outlive the
    // call.
    static const std::string none;
    return label ? label->getString() : none;
}

// Labels are null when they could not be created and again after removeAllChildrenWithCleanup; the
// text is then ignored.
void setText(engine::LabelTTF* label, const std::string& text) {
    if (label) label->setString(text);
}


}  // namespace

// ---- construction ----------------------------------------------------------------------------

engine::Scene* WenponUpdata::scene() {
    engine::Scene* s = engine::Scene::create();
    WenponUpdata* layer = create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

WenponUpdata* WenponUpdata::create() { return engine::createAutoreleased<WenponUpdata>(); }

WenponUpdata::WenponUpdata() { s_curWeaponUpdata = this; }

WenponUpdata::~WenponUpdata() {
    // A newer screen may already have registered itself before this one is destroyed, and its
    // pointer must survive.
    if (s_curWeaponUpdata == this) s_curWeaponUpdata = nullptr;
}

bool WenponUpdata::init() {
    if (!engine::Layer::init()) return false;
    addBackground();
    addButtons();
    addSwordArmature();
    addPriceIcons();
    addGoldCounter();
    showWenponInfo();
    // Fills the labels made just above, so it has to follow showWenponInfo; it also gives
    // wenponInfo its first values.
    chooseSword(0);
    engine::Random::seed(engine::wallClockMs());  // the forge draws differently each visit
    return true;
}

void WenponUpdata::onEnter() {
    engine::Layer::onEnter();
    // The tutorial is added on entering for as long as the profile's flag says it has not been
    // done.
    if (profile()->getHasGuideWeaponUpdate()) return;
    if (GuideOutGameLayer* guide = GuideOutGameLayer::create(StepUpdateWeapon)) {
        // The guide gets its pointer to this screen before it becomes a child, so it already has
        // it when it enters.
        guide->setWeaponUpdateLayer(this);
        addChild(guide, GuideOutGameLayer::kZOrder);
    }
}

void WenponUpdata::addBackground() {
    if (engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName("zjm.png")) {
        bg->setPosition(400, 240);
        addChild(bg, kBackZ);
    }
    for (float y : kRowY) {
        if (engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("bg_light.png")) {
            // Anchored at the middle of its top edge, so the light hangs down from the line drawn
            // at the same height.
            light->setAnchorPoint({0.5f, 1.f});
            light->setPosition(516, y);
            addChild(light, kDecorZ);
        }
        if (engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line.png")) {
            line->setPosition(516, y);
            addChild(line, kDecorZ);
        }
    }
    if (engine::Sprite* offers = engine::Sprite::createWithSpriteFrameName("offers.png")) {
        offers->setPosition(675, 165);
        addChild(offers, kMenuZ + 1);
    }
}

void WenponUpdata::addButtons() {
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, the positions of its items are layer coordinates.
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
    const char* names[kWenponCount] = {"weapon1_name", "weapon2_name", "weapon3_name"};
    const engine::MenuItem::Callback onTab[kWenponCount] = {
        [this](engine::Ref* s) { menuOnReedfang(s); },
        [this](engine::Ref* s) { menuOnVoltwing(s); },
        [this](engine::Ref* s) { menuOnDuskhilt(s); },
    };
    for (int i = 0; i < kWenponCount; ++i) {
        tabs[i] = KVButton::create("tab.png", ResMgr::getInstance()->getString(names[i]), onTab[i]);
        // A tab that could not be made stays null and is left out; updateWenponInfo tests for this
        // as well.
        if (!tabs[i]) continue;
        tabs[i]->setPosition(135, kTabY[i]);
        menu->addItem(tabs[i]);
    }
    if (KVButton* back = KVButton::create("btn_back.png", [this](engine::Ref* s) { menuOnBack(s); })) {
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition(40, 438);
        back->setIsBackButton(true);
        menu->addItem(back);
    }
    // This button has no callback: it only displays the level. The text "1" is a placeholder until
    // the first updateWenponInfo.
    levelBadge = KVButton::create("lever_bg.png", "1", nullptr);
    if (levelBadge) {
        levelBadge->setPosition(350, 320);
        menu->addItem(levelBadge);
    }
    forgeButton = KVButton::create("forge.png", [this](engine::Ref* s) { menuOnUpdataByGold(s); });
    if (forgeButton) {
        forgeButton->setPosition(630, 217);
        menu->addItem(forgeButton);
    }
    forgeTenButton = KVButton::create("forge10.png", [this](engine::Ref* s) { menuOnUpdata(s); });
    if (forgeTenButton) {
        forgeTenButton->setPosition(630, 140);
        menu->addItem(forgeTenButton);
    }
}

void WenponUpdata::addSwordArmature() {
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(
        "armature/ui-weapons.png", "armature/ui-weapons.plist", "armature/ui-weapons.xml");
    swordArmature = engine::Armature::create("ui-weapons");
    if (!swordArmature) return;
    swordArmature->getAnimation()->setSpeedScale(0.5f);
    swordArmature->setPosition(523, 366);
    addChild(swordArmature, kDecorZ);
}

void WenponUpdata::addPriceIcons() {
    // Each coin stands 30 points left of the centre of its price label, which showWenponInfo puts
    // at x = 630 on the same heights; move them together.
    for (const engine::Vec2& at : {engine::Vec2(600, 185), engine::Vec2(600, 110)}) {
        if (engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("gold.png")) {
            gold->setPosition(at);
            addChild(gold, kMenuZ + 1);
        }
    }
}

void WenponUpdata::addGoldCounter() {
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("gold.png")) {
        icon->setScale(0.7f);
        icon->setPosition(690, 450);
        addChild(icon, kMenuZ + 1);
    }
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("btn_updata.png")) {
        frame->setScale(0.7f);
        frame->setPosition(720, 450);
        addChild(frame, kMenuZ);
    }
}

// Makes an empty label that updateWenponInfo fills later. Red marks what the next level would add;
// leftAligned fixes the left edge, so a longer text grows to the right only. Returns null on
// failure, which the users of the labels accept.
engine::LabelTTF* WenponUpdata::addLabel(float size, const engine::Vec2& at, bool red, bool leftAligned) {
    engine::LabelTTF* label = engine::LabelTTF::create("", kFont, size);
    if (!label) return nullptr;
    if (red) label->setColor(kGrowthRed);
    if (leftAligned) label->setAnchorPoint({0.f, 0.5f});
    label->setPosition(at);
    addChild(label, kMenuZ + 1);
    return label;
}

void WenponUpdata::showWenponInfo() {
    constexpr float kFigureSize = 24;
    constexpr float kFigureY = 270;
    const float xs[] = {310, 390, 480, 560, 640, 690, 735};
    attackLabel = addLabel(kFigureSize, {xs[0], kFigureY});
    attackGrowLabel = addLabel(kFigureSize, {xs[1], kFigureY}, true);
    critLabel = addLabel(kFigureSize, {xs[2], kFigureY});
    critGrowLabel = addLabel(kFigureSize, {xs[3], kFigureY}, true);
    dodgeCaption = addLabel(kFigureSize, {xs[4], kFigureY});
    setText(dodgeCaption, ResMgr::getInstance()->getString("role_dodge"));
    dodgeLabel = addLabel(kFigureSize, {xs[5], kFigureY});
    dodgeGrowLabel = addLabel(kFigureSize, {xs[6], kFigureY}, true);
    // labels[i] belongs at xs[i], so a new figure needs an entry at the same index in both lists.
    figures.labels = {attackLabel, attackGrowLabel, critLabel, critGrowLabel, dodgeCaption, dodgeLabel, dodgeGrowLabel};
    figures.xs.assign(std::begin(xs), std::end(xs));
    figures.fontSize = kFigureSize;
    chanceLabel = addLabel(18, {300, 215}, false, true);
    guaranteeLabel = addLabel(18, {300, 140}, false, true);
    priceLabel = addLabel(16, {630, 185});
    priceTenLabel = addLabel(16, {630, 110});
    goldLabel = addLabel(16, {725, 450});
}

// ---- the figures -----------------------------------------------------------------------------

int WenponUpdata::successChance(const _WenponInfo& sword, int level) {
    // The chance falls by a fixed step per level down to a floor. With a rate of 80, a step of 5
    // and a minimum of 20, level 4 gives 60, while level 15 works out at 5 and is raised to 20.
    const int chance = sword.successRate - level * sword.successRateStep;
    return chance <= sword.minSuccessRate ? sword.minSuccessRate : chance;
}

// Multiplies before dividing, because 85 / 100 alone would be 0 in whole numbers. A price of 200
// gives 200 * 10 * 85 / 100 = 1700 instead of 2000.
int WenponUpdata::tenTimesPrice(const _WenponInfo& sword) {
    // 85 % of ten forges, in whole gold (every price is a multiple of 20).
    return sword.price * 10 * 85 / 100;
}

// Puts a number between two texts from the string table, so the wording and spacing around it come
// from the language and not from the code.
std::string WenponUpdata::getDesString(const char* firstKey, int number, const char* secondKey) {
    ResMgr* strings = ResMgr::getInstance();
    return strings->getString(firstKey) + std::to_string(number) + strings->getString(secondKey);
}

// Reads the inventory on each call and caches nothing. updateByTimes relies on this to see the
// levels it has just given.
int WenponUpdata::getSelectedLevel() const { return inventoryLevel(selectedWeapon); }

// Clamping keeps the index valid for the per-sword tables. This changes the index alone:
// wenponInfo still describes the previous sword until chooseSword loads the new one.
void WenponUpdata::setSelectedWeapon(int index) { selectedWeapon = std::clamp(index, 0, kWenponCount - 1); }

// Counts ten-times forges only; a single forge leaves it unchanged. The last return serves index
// 2, which the clamp in setSelectedWeapon guarantees.
int WenponUpdata::forgeCount() const {
    UserDataManager* p = profile();
    if (selectedWeapon == 0) return p->getItemReedfangTimesUpdata();
    if (selectedWeapon == 1) return p->getItemVoltwingTimesUpdata();
    return p->getItemDuskhiltTimesUpdata();
}

void WenponUpdata::setForgeCount(int times) {
    UserDataManager* p = profile();
    if (selectedWeapon == 0) p->setItemReedfangTimesUpdata(times);
    else if (selectedWeapon == 1) p->setItemVoltwingTimesUpdata(times);
    else p->setItemDuskhiltTimesUpdata(times);
}

// Uses the count before the coming forge, so counts 0, 1 and 2 give the first three ten-times
// forges the best column. For the first sword a count of 3 picks column 1, five successes, and a
// count of 5 picks column 2, four.
int WenponUpdata::getSucceedTime() {
    const int t = forgeCount();
    const int column = t <= 2 ? 0 : (t <= 4 ? 1 : 2);
    return kGuaranteed[selectedWeapon][column];
}

void WenponUpdata::updateWenponInfo() {
    // Saving comes first because loading replaces what the profile holds in memory; in the other
    // order unsaved changes would be lost.
    profile()->saveUserData();
    profile()->loadUserData();
    const _WenponInfo& r = wenponInfo;
    const int level = getSelectedLevel();
    setText(chanceLabel, getDesString("weapon_des_1", successChance(r, level), "des_end"));
    // The dodge comes from ParamManager, whereas attack and critical hit are computed below as
    // base plus level times growth: base 100 and growth 15 show 145 at level index 3.
    const int dodge = ParamManager::getSwordDodge(selectedWeapon, level);
    // At the cap a further level adds nothing.
    const int dodgeGrow = dodge >= kDodgeCap ? 0 : r.dodgeGrow;
    // Percentages as the language sets them ("12 %" in French and German).
    setText(dodgeLabel, getDesString("null", dodge, "des_end"));
    setText(dodgeGrowLabel, "+" + getDesString("null", dodgeGrow, "des_end"));
    setText(attackGrowLabel, format("+%d", r.attackGrow));
    setText(critGrowLabel, format("+%d", r.critGrow));
    setText(critLabel, getDesString("role_crit", r.crit + level * r.critGrow, "null"));
    setText(attackLabel, getDesString("role_attack", r.attack + level * r.attackGrow, "null"));
    figures.arrange();
    for (int i = 0; i < kWenponCount; ++i)
        if (tabs[i]) tabs[i]->setImage(i == selectedWeapon ? "tab_active.png" : "tab.png");
    // Players count from 1, so level index 0 shows as 1.
    if (levelBadge) levelBadge->setText(std::to_string(level + 1));
    setText(priceTenLabel, std::to_string(tenTimesPrice(r)));
    setText(priceLabel, format("%d", r.price));
    setText(guaranteeLabel, getDesString("weapon_des_3", getSucceedTime(), "weapon_des_3_end"));
    setText(goldLabel, format("%d", profile()->getGoldCoin()));
}

// ---- tabs ------------------------------------------------------------------------------------

void WenponUpdata::chooseSword(int index) {
    // Comes first, because the next line dereferences the base info for the clamped index without
    // a null check.
    setSelectedWeapon(index);
    wenponInfo = *ParamManager::getWenponBaseInfo(selectedWeapon);
    updateWenponInfo();
    // The armature's movements must be in the same order as the swords, since the sword index
    // selects the movement.
    if (swordArmature) swordArmature->getAnimation()->playByIndex(selectedWeapon);
}

void WenponUpdata::menuOnReedfang(engine::Ref*) { chooseSword(0); }
void WenponUpdata::menuOnVoltwing(engine::Ref*) { chooseSword(1); }
void WenponUpdata::menuOnDuskhilt(engine::Ref*) { chooseSword(2); }

// ---- forging ---------------------------------------------------------------------------------

void WenponUpdata::menuOnUpdataByGold(engine::Ref*) {
    const int cost = wenponInfo.price;
    // With too little gold the tap does nothing: no badge, no report and no refresh.
    if (profile()->getGoldCoin() < cost) return;
    const int level = getSelectedLevel();
    // Drawn before the transaction at the current level, so the body below only has to move the
    // items.
    const bool succeeded = GetRandomInt(0, 100) < successChance(wenponInfo, level);
    // The price and the level it buys are one change: all of it is kept or none.
    engine::Inventory& inventory = engine::Inventory::shared();
    // The body's result decides whether its changes stay. An unlucky draw still returns true once
    // the gold is taken, so a failed forge costs the full price; if giving the level fails, the
    // gold comes back.
    const bool kept = inventory.transaction([&] {
        return inventory.takeVirtualItem(kItemGoldCoin, cost) &&
               (!succeeded || inventory.giveItem(kSwordLevelItems[selectedWeapon], 1));
    });
    if (kept && succeeded) showUpdataSucceed();
    else if (kept) showUpdataFailed();
    // Reported for unlucky forges too, as their gold is spent. The level is read after the
    // transaction and so includes a level just won.
    if (kept) RunReport::shared().notePurchase(kSwordLevelItems[selectedWeapon], cost, getSelectedLevel());
    updateWenponInfo();
    profile()->saveUserData();
}

void WenponUpdata::menuOnUpdata(engine::Ref*) {
    // Only a first check against the discounted price; the transaction in updateByTimes takes the
    // gold itself and can still refuse.
    if (profile()->getGoldCoin() >= tenTimesPrice(wenponInfo)) updateByTimes();
}

void WenponUpdata::updateByTimes() {
    engine::Inventory& inventory = engine::Inventory::shared();
    const char* item = kSwordLevelItems[selectedWeapon];
    // Read before the count is raised, so this forge is judged by the earlier ones only.
    const int guaranteed = getSucceedTime();
    // The 1LL widens the sum to 64 bits, so adding to the largest int does not overflow before it
    // is brought back into range.
    const int forges = engine::saturatingInt(forgeCount() + 1LL);  // a tampered count stops at the top
    int successes = 0;
    // The ten attempts, their price and the count they add to are one change: all of it
    // is kept or none.
    const bool kept = inventory.transaction([&] {
        // The guaranteed levels go in before any draw, so the remaining attempts already face the
        // lower chance. With 6 guaranteed at level 10, four draws follow and the first one uses
        // level 16.
        if (!inventory.giveItem(item, guaranteed)) return false;
        successes = guaranteed;
        // Each gain lowers the chance of the attempts after it.
        for (int i = guaranteed; i < 10; ++i) {
            if (GetRandomInt(0, 100) < successChance(wenponInfo, getSelectedLevel())) {
                if (!inventory.giveItem(item, 1)) return false;
                ++successes;
            }
        }
        // Payment and count come last; if either is refused, the false result undoes the levels
        // given above as well.
        return inventory.takeVirtualItem(kItemGoldCoin, tenTimesPrice(wenponInfo)) &&
               profile()->storeForgeCount(selectedWeapon, forges);
    });
    if (kept) {
        // The profile's own count moves only once the transaction is kept, and before
        // updateWenponInfo saves the profile, so the count in memory agrees with the stored one.
        setForgeCount(forges);
        RunReport::shared().notePurchase(item, tenTimesPrice(wenponInfo), getSelectedLevel());
        // Shows one badge per level gained, guaranteed and drawn alike.
        showFiySucceed(successes);
    }
    updateWenponInfo();
}

// ---- result badges ---------------------------------------------------------------------------

void WenponUpdata::showResultBadge(const char* frame) {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(frame);
    if (!badge) return;
    badge->setPosition(kBadgeAt);
    addChild(badge, kBadgeZ);
    // Rises 50 points in 0.6 s, fades for another 0.6 s and then removes itself. The callback
    // receives the node, so the screen need not keep a pointer to a badge that may be gone.
    badge->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.6f, {450, 400}), engine::FadeOut::create(0.6f),
        engine::CallFuncN::create([](engine::Node* done) { done->removeFromParentAndCleanup(true); })));
}

void WenponUpdata::showUpdataSucceed() { showResultBadge("updata_succeed.png"); }
void WenponUpdata::showUpdataFailed() { showResultBadge("updata_failed.png"); }

void WenponUpdata::showFiySucceed(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("updata_succeed.png");
        // All badges use the same frame, so if one cannot be made the rest could not be either.
        if (!badge) return;
        badge->setPosition(kBadgeAt);
        // Keeps a badge unseen while it waits for its turn. Badge i starts after 0.3 * i seconds,
        // so the tenth appears at 2.7 s and is removed at about 3.3 s.
        badge->setOpacity(0);
        addChild(badge, kBadgeZ);
        // One after another, each rising as it appears.
        badge->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f * static_cast<float>(i)),
            engine::Spawn::create(engine::FadeIn::create(0.2f), engine::MoveTo::create(0.6f, {450, 430})),
            engine::CallFuncN::create([](engine::Node* done) { done->removeFromParentAndCleanup(true); })));
    }
}

// ---- leaving ---------------------------------------------------------------------------------

void WenponUpdata::menuOnBack(engine::Ref*) {
    // The screen is popped before its children go. After the second call the text getters return
    // empty strings.
    popScreen(this);
    removeAllChildrenWithCleanup(true);
}

// Button, armature and label members point at children without owning them, so they are reset once
// the base class has removed the nodes.
void WenponUpdata::removeAllChildrenWithCleanup(bool cleanup) {
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
    std::fill(std::begin(tabs), std::end(tabs), nullptr);
    forgeButton = forgeTenButton = levelBadge = nullptr;
    swordArmature = nullptr;
    // Loops over the addresses of the members, so the assignment clears the members and not
    // copies. A new label member has to be added to this list.
    for (engine::LabelTTF** label : {&attackLabel, &attackGrowLabel, &critLabel, &critGrowLabel, &dodgeCaption,
                                     &dodgeLabel, &dodgeGrowLabel, &chanceLabel, &guaranteeLabel, &priceLabel,
                                     &priceTenLabel, &goldLabel})
        *label = nullptr;
}

// ---- what the screen shows -------------------------------------------------------------------

std::string WenponUpdata::getChanceText() const { return textOf(chanceLabel); }
std::string WenponUpdata::getGuaranteeText() const { return textOf(guaranteeLabel); }
std::string WenponUpdata::getDodgeText() const { return textOf(dodgeLabel); }
std::string WenponUpdata::getDodgeGrowText() const { return textOf(dodgeGrowLabel); }
// Like its neighbours, returns the text now on the label, not a newly computed price, so it is as
// recent as the last updateWenponInfo.
std::string WenponUpdata::getTenTimesPriceText() const { return textOf(priceTenLabel); }
std::string WenponUpdata::getSinglePriceText() const { return textOf(priceLabel); }
std::string WenponUpdata::getGoldText() const { return textOf(goldLabel); }
std::string WenponUpdata::getLevelText() const {
    // The text counts from 1, unlike getSelectedLevel, and is empty when the badge or its label
    // does not exist.
    return levelBadge && levelBadge->getTextLabel() ? levelBadge->getTextLabel()->getString() : std::string();
}
