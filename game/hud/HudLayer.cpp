/*
 * Shows the state of a battle over its GameLayer and turns button presses into calls on it.
 * nodeWithTheGame runs init, which builds the stick, bars, counters, buttons and labels; most
 * pieces may be missing, and later code checks for null before using them. updateGameInfo then
 * pulls the hero's and the battle's values into those nodes, while the menuOn handlers carry
 * presses the other way. The pause menu and the Back prompt both hold the battle as
 * PauseOwner::Dialog, and dialogOnCancel lets go of that hold.
 */
#include "hud/HudLayer.h"

#include <string>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/ResMgr.h"
#include "battle/BattleExits.h"
#include "battle/GameLayer.h"
#include "data/LevelFolder.h"
#include "engine/actions/Actions.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "hud/HudPadControls.h"
#include "ui/KVPromptCap.h"
#include "hud/KVHealthBar.h"
#include "hud/KVRocker.h"
#include "hud/KVSkillButton.h"
#include "hud/SettingLayer.h"
#include "profile/UserDataManager.h"
#include "ui/KVButton.h"
#include "ui/KVLable.h"
#include "ui/KVMsgBox.h"
#include "ui/Navigation.h"

namespace {

// The pause the HUD's pause menu and Back prompt hold on the battlefield.
constexpr int kBackBoxZ = 4;
// Higher than the Back prompt and than the pictures, buttons and labels added here, which use 0 to
// 3, so the pause menu draws over them.
constexpr int kPauseMenuZ = 6;

constexpr float kSkillCoolDown = 5.0f;
constexpr float kStatusSeconds = 2.0f;
// The arrow shows when the last enemy stands farther than this from the hero.
constexpr float kArrowDistance = 500.f;
// Once shrinking starts, a count falls from 1.3 to 1 at 3 per second: 0.3 / 3 = 0.1 s, or about
// six frames at 60 a second.
constexpr float kComboPopScale = 1.3f;
constexpr float kComboShrinkSpeed = 3.f;
// The fireball button sits a little higher than the original (745, 162), where its rim
// met the attack button's: on a phone a thumb on one pressed the other. The tutorial's
// spotlight (GuideSpotlights.cpp) points at the same place.
constexpr engine::Vec2 kEmberorbAt{748.f, 178.f};

// Indexed by the hero's weapon index; the bound of 3 in updateWeapons must match this list's
// length.
const char* const kSwordFrames[] = {"wp_reedfangjian.png", "wp_voltwingjian.png", "wp_duskhiltjian.png"};

const char* portraitFrame(bool aegorForm) { return aegorForm ? "head_aegorward.png" : "head_kaelun.png"; }

constexpr const char* kNumberFont = "fonts/arial_white.fnt";
constexpr const char* kComboFont = "fonts/vornak.fnt";

engine::Sprite* spriteOf(const char* frame) { return engine::Sprite::createWithSpriteFrameName(frame); }

// A picture with its lower-left corner at `position`.
void addHudPicture(engine::Node* hud, const char* frame, engine::Vec2 position, int zOrder) {
    // A missing frame costs only this picture; the rest of the HUD is still built.
    engine::Sprite* picture = spriteOf(frame);
    if (!picture) return;
    picture->setAnchorPoint({0.f, 0.f});
    picture->setPosition(position);
    hud->addChild(picture, zOrder);
}

// A bitmap-font counter centred on `position`.
constexpr size_t kCustomNameChars = 24;

// Returns null when the label cannot be made. Callers may store that as it is, because
// setHudNumber ignores a null label.
engine::LabelBMFont* addHudNumber(engine::Node* hud, engine::Vec2 position, const engine::Color3B& color, int zOrder) {
    engine::LabelBMFont* label = engine::LabelBMFont::create("0", kNumberFont);
    if (!label) return nullptr;
    label->setColor(color);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(position);
    hud->addChild(label, zOrder);
    return label;
}

void setHudNumber(engine::LabelBMFont* label, int value) {
    if (label) label->setString(std::to_string(value));
}

// The five counters of the info bar, as "%d".
void showCounters(GameLayer* game, engine::LabelBMFont* level, engine::LabelBMFont* enemies, engine::LabelBMFont* rice,
                  engine::LabelBMFont* stones, engine::LabelBMFont* gold) {
    // Gold comes from the user data, not the hero, so it is set before the hero check; without a
    // hero the other four counters keep what they last showed.
    setHudNumber(gold, UserDataManager::sharedUserDataManager()->getGoldCoin());
    Player* hero = game ? game->getHero() : nullptr;
    if (!hero) return;
    setHudNumber(level, hero->getExpLevel());
    setHudNumber(enemies, game->getTotalAliveEnemy());
    setHudNumber(rice, hero->getRiceNum());
    setHudNumber(stones, hero->getBlueStoneNum());
}

// The arrow points at the last enemy when it is the only one alive and far off screen;
// the tutorial never shows it.
void placeGuideArrow(engine::Sprite* arrow, GameLayer* game) {
    // Hidden first, so each early return below leaves it hidden and only the two far cases show it
    // again.
    arrow->setVisible(false);
    const _GameLevel* level = game->getLevelInfo();
    engine::Array<Enemy>* enemies = game->getEnemies();
    if (!level || level->scene == kTutorialScene || game->getTotalAliveEnemy() != 1) return;
    if (!enemies || enemies->empty()) return;
    // Positive when the enemy is to the right: enemy at 900 and hero at 280 give 620, which shows
    // the right-hand arrow. From -500 to 500 no arrow shows.
    const float dx = enemies->lastObject()->getPositionX() - game->getHero()->getPositionX();
    if (dx > kArrowDistance) {
        arrow->setPosition(750.f, 240.f);
        arrow->setScaleX(1.f);
        arrow->setVisible(true);
    } else if (dx < -kArrowDistance) {
        arrow->setPosition(50.f, 240.f);
        // A negative scale mirrors the one picture to point left; with the anchor at its centre it
        // stays in place.
        arrow->setScaleX(-1.f);
        arrow->setVisible(true);
    }
}

}  // namespace

// The returned layer is autoreleased, so the caller must add it to a parent or retain it to keep
// it. A failed one was never handed to the pool and is deleted directly.
HudLayer* HudLayer::nodeWithTheGame(GameLayer* game) {
    auto* hud = new HudLayer();
    if (hud->init(game)) {
        hud->autorelease();
        return hud;
    }
    delete hud;
    return nullptr;
}

// This body runs before the base class destructor lets go of the children, so the rocker can still
// be called. It is null when its pictures could not be loaded.
HudLayer::~HudLayer() {
    if (rocker) rocker->Inactive();
}

// theGame is set before the building steps because they read the hero and the level from it. A
// missing picture does not make init fail; only the base layer's init does.
bool HudLayer::init(GameLayer* game) {
    if (!engine::Layer::init()) return false;
    theGame = game;
    setKeypadEnabled(true);
    initRoker();
    initInfoBar();
    initMenuBar();
    initStateInfo();
    initCombo();
    // Must follow initMenuBar, which creates the weapon button with the first sword's picture;
    // this puts the hero's real sword on it.
    updateWeapons();
    guideArrow = spriteOf("guideArraw.png");
    if (guideArrow) {
        guideArrow->setAnchorPoint({0.5f, 0.5f});
        guideArrow->setVisible(false);
        addChild(guideArrow, 3);
    }
    if (auto* pad = HudPadControls::create(this, game)) addChild(pad);
    return true;
}

// ---- building ------------------------------------------------------------------------

void HudLayer::initRoker() {
    engine::Sprite* ball = spriteOf("rocker_ball.png");
    engine::Sprite* background = spriteOf("rocker_bg.png");
    // The stick needs both pictures; without either there is no rocker, and the rest of the HUD
    // still works.
    if (!ball || !background) return;
    rocker = KVRocker::HRockerWithCenter({96.f, 97.f}, 70.f, ball, background, false);
    if (!rocker) return;
    // The battlefield is the delegate, so stick movement goes to it without passing through this
    // layer.
    rocker->setDelegate(theGame);
    addChild(rocker, 0);
}

namespace {

// Passes no background sprite, only the fill. Returns null when the frame is missing, which
// initInfoBar and updateGameInfo both allow for.
KVHealthBar* makeBar(const char* frame, int percent) {
    engine::Sprite* bar = spriteOf(frame);
    return bar ? KVHealthBar::nodeWithSprite(nullptr, bar, percent) : nullptr;
}

}  // namespace

void HudLayer::initInfoBar() {
    Player* hero = theGame ? theGame->getHero() : nullptr;
    addHudPicture(this, "bg_status.png", {2.f, 362.f}, 1);
    // Without a hero the bars start at 0. The cast drops the fraction, so 99.9 percent shows as
    // 99.
    hpBar = makeBar("value_hp.png", hero ? static_cast<int>(hero->getHealthPercent()) : 0);
    magicBar = makeBar("value_magic.png", hero ? static_cast<int>(hero->getMagicPercent()) : 0);
    expBar = makeBar("value_exp.png", hero ? static_cast<int>(hero->getExpPercent()) : 0);
    const std::pair<KVHealthBar*, engine::Vec2> bars[] = {
        {hpBar, {120.f, 434.f}}, {magicBar, {120.f, 415.f}}, {expBar, {57.f, 383.f}}};
    for (const auto& [bar, position] : bars) {
        if (!bar) continue;
        bar->setPosition(position);
        addChild(bar, 2);
    }
    const engine::Color3B white(255, 255, 255);
    expLevelLabel = addHudNumber(this, {45.f, 390.f}, white, 2);
    addHudPicture(this, "bg_remainder.png", {681.f, 351.f}, 1);
    enemyCountLabel = addHudNumber(this, {770.f, 367.f}, engine::Color3B(255, 0, 0), 2);
    riceLabel = addHudNumber(this, {293.f, 442.f}, white, 2);
    blueStoneLabel = addHudNumber(this, {275.f, 422.f}, white, 2);
    goldLabel = addHudNumber(this, {185.f, 390.f}, white, 2);
    // Replaces the "0" each label was created with, so real numbers stand there before the first
    // updateGameInfo.
    showCounters(theGame, expLevelLabel, enemyCountLabel, riceLabel, blueStoneLabel, goldLabel);
}

void HudLayer::initMenuBar() {
    // Wraps a member function as a button callback. Both `this` and `member` are captured by
    // value, since the callback runs long after this function returns. The callbacks hold a bare
    // `this`, so the buttons must not outlive the layer.
    auto handler = [this](void (HudLayer::*member)(engine::Ref*)) {
        return [this, member](engine::Ref* sender) { (this->*member)(sender); };
    };
    headButton = KVButton::create("head_kaelun.png", handler(&HudLayer::menuOnHead));
    weaponButton = KVButton::create(kSwordFrames[0], handler(&HudLayer::menuOnSwitchWepon));
    aegorButton = KVButton::create("skill_aegorward.png", handler(&HudLayer::menuOnAegorwand));
    attackButton = KVButton::create("skill_chudao.png", handler(&HudLayer::menuOnAttackNormal));
    menuButton = KVButton::create("btn_menu.png", handler(&HudLayer::menuOnMenu));
    engine::Menu* menu = engine::Menu::create();
    const std::pair<KVButton*, engine::Vec2> buttons[] = {{headButton, {75.f, 438.f}},
                                                          {weaponButton, {521.f, 58.f}},
                                                          {aegorButton, {613.f, 58.f}},
                                                          {attackButton, {735.f, 66.f}},
                                                          {menuButton, {754.f, 437.f}}};
    for (const auto& [button, position] : buttons) {
        if (!button) continue;
        button->setPosition(position);
        menu->addItem(button);
    }
    // With the menu at the origin, the button positions above read as this layer's own
    // coordinates.
    menu->setPosition(0.f, 0.f);
    addChild(menu, 1);

    // The skill buttons are children of the layer, not items of the menu. Each takes two
    // callbacks: the press, which tries the cast, and the end of the cool-down.
    emberorbButton = KVSkillButton::createSkillButton(kSkillCoolDown, "skill_mask.png", "skill_emberorbshu.png", this,
                                                      KV_SELECTOR(HudLayer::menuOnSkillEmberorbshu),
                                                      KV_SELECTOR(HudLayer::skillButtonCoolOver));
    solbrandButton = KVSkillButton::createSkillButton(kSkillCoolDown, "skill_mask.png", "skill_solbrand.png", this,
                                                      KV_SELECTOR(HudLayer::menuOnSkillSolbrand),
                                                      KV_SELECTOR(HudLayer::skillButtonCoolOver));
    if (emberorbButton) {
        emberorbButton->setPosition(kEmberorbAt);
        addChild(emberorbButton, 1);
    }
    if (solbrandButton) {
        solbrandButton->setPosition(648.f, 141.f);
        addChild(solbrandButton, 1);
    }
    // Comes last because the prompts attach to buttons made above.
    addKeyPrompts();
}

// The key or controller button of each control, beside it, while the player uses one.
void HudLayer::addKeyPrompts() {
    KVPromptCap::attachTo(weaponButton, PromptAction::SwitchSword);
    KVPromptCap::attachTo(aegorButton, PromptAction::Guardian);
    KVPromptCap::attachTo(attackButton, PromptAction::Attack);
    KVPromptCap::attachTo(menuButton, PromptAction::Pause, {0.1f, 0.1f});
    // These caps are placed by hand, not attached, so they must be moved along with their
    // controls: Fireball at (771, 188) is 23 right and 10 up from kEmberorbAt, BlackFlame at (674,
    // 167) is 26 right and 26 up from (648, 141).
    const std::pair<PromptAction, engine::Vec2> loose[] = {{PromptAction::Fireball, {771.f, 188.f}},
                                                           {PromptAction::BlackFlame, {674.f, 167.f}},
                                                           {PromptAction::Walk, {150.f, 160.f}}};
    for (const auto& [action, at] : loose) {
        if (KVPromptCap* cap = KVPromptCap::create(action)) {
            cap->setPosition(at);
            addChild(cap, 2);
        }
    }
}

void HudLayer::initStateInfo() {
    // Created empty and hidden; showStatus fills it and shows it.
    statusLabel = KVLable::node(spriteOf("bg_tips.png"), "");
    if (statusLabel) {
        statusLabel->setPosition(324.f, 35.f);
        statusLabel->setVisible(false);
        addChild(statusLabel, 1);
    }
    const _GameLevel* level = theGame ? theGame->getLevelInfo() : nullptr;
    if (engine::LabelBMFont* stage = addHudNumber(this, {436.f, 440.f}, engine::Color3B(255, 255, 255), 1)) {
        // A custom level is named as its maker named it (cut short to fit the bar).
        const CustomLevel* custom = theGame->getCustomLevel();
        // The custom name wins over the numbers, because a custom level also carries the scene and
        // level it stands for. Otherwise scene 3, level 2 shows "3 - 2".
        if (custom) stage->setString(custom->name.substr(0, kCustomNameChars));
        else if (level) stage->setString(std::to_string(level->scene) + " - " + std::to_string(level->level));
    }
}

void HudLayer::initCombo() {
    // Picture and number share one parent, so updataCombo can scale and hide them together.
    comboNode = engine::Node::create();
    if (engine::Sprite* picture = spriteOf("combo.png")) {
        picture->setPosition(0.f, 0.f);
        comboNode->addChild(picture, -2);
    }
    comboLabel = engine::LabelBMFont::create("0", kComboFont);
    if (comboLabel) {
        // Multiplies with the parent's scale: at the 1.3 pop the number is drawn at 0.6 * 1.3 =
        // 0.78.
        comboLabel->setScale(0.6f);
        comboLabel->setPosition(-30.f, 5.f);
        comboNode->addChild(comboLabel, -1);
    }
    comboNode->setPosition(740.f, 320.f);
    comboNode->setVisible(false);
    addChild(comboNode, 1);
}

// ---- refresh ---------------------------------------------------------------------------

void HudLayer::updateGameInfo(float dt) {
    Player* hero = theGame ? theGame->getHero() : nullptr;
    // Without a hero everything keeps its last look. This check also covers placeGuideArrow and
    // updataCombo, which use the game and the hero without checking.
    if (!hero) return;
    const bool aegor = hero->isInAegorForm();
    // In the Aegor form the same bar shows that form's own health instead of the hero's.
    if (hpBar) hpBar->setPercent(static_cast<int>(aegor ? hero->getAegorHPPercent() : hero->getHealthPercent()));
    // Both skills and the sword switch are hidden during the Aegor form; the attack and form
    // buttons stay. The casts give the three button types one common type for the list.
    for (engine::Node* n : {static_cast<engine::Node*>(emberorbButton), static_cast<engine::Node*>(solbrandButton),
                            static_cast<engine::Node*>(weaponButton)}) {
        if (n) n->setVisible(!aegor);
    }
    if (headButton) headButton->setImage(portraitFrame(aegor));
    if (magicBar) magicBar->setPercent(static_cast<int>(hero->getMagicPercent()));
    if (expBar) expBar->setPercent(static_cast<int>(hero->getExpPercent()));
    showCounters(theGame, expLevelLabel, enemyCountLabel, riceLabel, blueStoneLabel, goldLabel);
    if (guideArrow) placeGuideArrow(guideArrow, theGame);
    updataCombo(dt);
}

// The shrink speed used is the one the previous frame left: after a quiet spell a new
// count shows at full size for one frame before it shrinks.
void HudLayer::updataCombo(float dt) {
    const int c = theGame->getHero()->getCombo();
    // Any change restarts the pop, a further hit during the shrink included. A drop to 0 does too,
    // but the node is then hidden.
    if (c != lastCombo) {
        lastCombo = c;
        comboScale = kComboPopScale;
    }
    // After a quiet spell the speed is 0, so the first frame stays at 1.3; with dt = 0.02 the next
    // gives 1.3 - 0.06 = 1.24. A hit while still shrinking starts at 1.3 and shrinks in the same
    // frame.
    comboScale -= dt * comboShrinkSpeed;
    // Stops exactly at full size and clears the speed, so the scale rests at 1 until the count
    // changes.
    if (comboScale <= 1.f) {
        comboShrinkSpeed = 0.f;
        comboScale = 1.f;
    } else {
        comboShrinkSpeed = kComboShrinkSpeed;
    }
    comboNode->setVisible(c != 0);
    comboNode->setScale(comboScale);
    setHudNumber(comboLabel, c);
}

// updateGameInfo does not call this, so code that changes the sword by another way must call it to
// refresh the button. An index outside 0 to 2 leaves the present picture.
void HudLayer::updateWeapons() {
    Player* hero = theGame ? theGame->getHero() : nullptr;
    if (!hero || !weaponButton) return;
    const int index = hero->getWeaponIndex();
    if (index >= 0 && index < 3) weaponButton->setImage(kSwordFrames[index]);
}

// ---- status line ---------------------------------------------------------------------------

void HudLayer::showStatus(const std::string& key) {
    if (!statusLabel) return;
    // Drops the timer of an earlier message. Without this, a message shown 1.5 s after another
    // would vanish at the first one's 2 s mark, after only 0.5 s.
    statusLabel->stopAllActions();
    statusLabel->setText(ResMgr::getInstance()->getString(key));
    statusLabel->setVisible(true);
    statusLabel->runAction(engine::Sequence::create(engine::DelayTime::create(kStatusSeconds),
                                                    engine::CallFunc::create([this] { showStatusEnd(); })));
}

// Runs when the timer ends, and can also be called to end a message early; stopping the actions
// then keeps the old timer from firing later.
void HudLayer::showStatusEnd() {
    if (!statusLabel) return;
    statusLabel->stopAllActions();
    statusLabel->setVisible(false);
}

// ---- controls ----------------------------------------------------------------------------------

void HudLayer::menuOnHead(engine::Ref*) { pushRoleScreen(theGame); }

// The picture is read back from the hero after the switch, so it shows the sword actually in hand
// even if the switch did not happen.
void HudLayer::menuOnSwitchWepon(engine::Ref*) {
    theGame->onClickSwitchWeapon();
    updateWeapons();
}

void HudLayer::menuOnAegorwand(engine::Ref*) {
    theGame->onClickAegorwand();
    Player* hero = theGame->getHero();
    // Asks the hero for the form instead of assuming the press changed it, and updates the
    // portrait without waiting for the next updateGameInfo.
    if (hero && headButton) headButton->setImage(portraitFrame(hero->isInAegorForm()));
}

void HudLayer::menuOnAttackNormal(engine::Ref*) { theGame->onClickAttackNormal(); }

// The cool-down starts only when the battlefield actually cast the skill.
void HudLayer::menuOnSkillEmberorbshu(engine::Ref* sender) {
    // The cast to KVSkillButton is unchecked, so whoever calls this must pass the skill button
    // itself as `sender`, not null or another node.
    if (theGame->onClickSkillEmberorbshu()) static_cast<KVSkillButton*>(sender)->playCD();
}

void HudLayer::menuOnSkillSolbrand(engine::Ref* sender) {
    if (theGame->onClickSkillSolbrand()) static_cast<KVSkillButton*>(sender)->playCD();
}

void HudLayer::menuOnMenu(engine::Ref*) {
    SettingLayer* menu = SettingLayer::create(this, KV_SELECTOR(HudLayer::dialogOnCancel));
    if (!menu) return;
    // Taken only once the menu exists; otherwise the battle would stay paused with no menu to
    // release the hold through dialogOnCancel.
    theGame->holdPause(PauseOwner::Dialog, true);
    menu->setPosition(0.f, 0.f);
    addChild(menu, kPauseMenuZ);
}

// Opens the pause menu without a press of its button. The checks are here because menuOnMenu has
// none: nothing opens in the tutorial, over another box or menu, or while a story or prompt holds
// the battle.
void HudLayer::openPauseMenuIfPlaying() {
    const _GameLevel* level = theGame ? theGame->getLevelInfo() : nullptr;
    if (!level || level->scene == kTutorialScene) return;
    if (KVMsgBox::getCurMsgBox() || SettingLayer::getCurSettingLayer()) return;
    if (theGame->isPausedBy(PauseOwner::Story) || theGame->isPausedBy(PauseOwner::Prompt)) return;
    menuOnMenu(nullptr);
}

// Both skill buttons are given this for the end of their cool-down; the HUD has nothing to do at
// that moment.
void HudLayer::skillButtonCoolOver(engine::Ref*) {}

// Releases only the HUD's own hold: a story or a hit-stop keeps the battle paused.
void HudLayer::dialogOnCancel() { theGame->holdPause(PauseOwner::Dialog, false); }

void HudLayer::onBackOk() { goToMainMenu(); }

// Back closes what is open before it opens anything: first a message box, then the pause menu, and
// only with neither open does it ask about leaving. A second press therefore cancels the prompt
// the first one opened. In the tutorial the key does nothing.
void HudLayer::keyBackClicked() {
    const _GameLevel* level = theGame ? theGame->getLevelInfo() : nullptr;
    if (!level || level->scene == kTutorialScene) return;
    if (KVMsgBox* box = KVMsgBox::getCurMsgBox()) {
        box->menuCancelCallback(nullptr);
        return;
    }
    if (SettingLayer* menu = SettingLayer::getCurSettingLayer()) {
        menu->menuOnReturnGame(nullptr);
        return;
    }
    KVMsgBox* box = KVMsgBox::create(this, "alert_back", "button_ok", KV_SELECTOR(HudLayer::onBackOk),
                                     "button_cancel", KV_SELECTOR(HudLayer::dialogOnCancel));
    // As in menuOnMenu, the pause is held only after the box was created, so a failed box leaves
    // the battle running.
    if (!box) return;
    theGame->holdPause(PauseOwner::Dialog, true);
    box->setPosition(0.f, 0.f);
    addChild(box, kBackBoxZ);
}
