#pragma once
// The battle's heads-up display and control panel: bars, counters, combo, status
// messages, the off-screen-enemy arrow, the joystick, the attack, skill, guardian and
// sword buttons, the portrait and the pause menu. It changes the game only through
// the battlefield, which drives its refresh once per frame.

#include <string>

#include "engine/core/Layer.h"

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}
class GameLayer;
class KVButton;
class KVHealthBar;
class KVLable;
class KVRocker;
class KVSkillButton;

class HudLayer : public engine::Layer {
public:
    static HudLayer* nodeWithTheGame(GameLayer* game);
    ~HudLayer() override;
    bool init(GameLayer* game);

    void updateGameInfo(float dt);
    // Call after any change of the hero's sword; updateGameInfo does not do this.
    void updateWeapons();
    // Takes a string key, not text. A new message replaces the current one and restarts its time.
    void showStatus(const std::string& key);
    void showStatusEnd();

    void menuOnHead(engine::Ref* sender);
    void menuOnSwitchWepon(engine::Ref* sender);
    void menuOnAegorwand(engine::Ref* sender);
    void menuOnAttackNormal(engine::Ref* sender);
    void menuOnSkillEmberorbshu(engine::Ref* sender);
    void menuOnSkillSolbrand(engine::Ref* sender);
    void menuOnMenu(engine::Ref* sender);
    // The window lost the player (focus, a hidden tab): a battle in play opens its pause
    // menu, so the player comes back to it paused. Nothing while a box, the pause menu, a
    // story or the tutorial already holds the battle.
    void openPauseMenuIfPlaying();
    void skillButtonCoolOver(engine::Ref* sender);
    void dialogOnCancel();
    void onBackOk();
    void keyBackClicked() override;

    // These may return null when a widget could not be made.
    KVRocker* getRocker() const { return rocker; }
    KVButton* getAttackButton() const { return attackButton; }
    KVButton* getAegorButton() const { return aegorButton; }
    KVButton* getWeaponButton() const { return weaponButton; }
    KVSkillButton* getEmberorbButton() const { return emberorbButton; }
    KVSkillButton* getSolbrandButton() const { return solbrandButton; }

private:
    void initRoker();
    void initInfoBar();
    void initMenuBar();
    void addKeyPrompts();
    void initStateInfo();
    void initCombo();
    void updataCombo(float dt);

    KVButton* headButton = nullptr;
    KVButton* weaponButton = nullptr;
    KVButton* aegorButton = nullptr;
    KVButton* attackButton = nullptr;
    KVButton* menuButton = nullptr;
    KVSkillButton* emberorbButton = nullptr;
    KVSkillButton* solbrandButton = nullptr;
    // Not owned: the HUD never deletes it.
    GameLayer* theGame = nullptr;
    KVHealthBar* hpBar = nullptr;
    KVHealthBar* magicBar = nullptr;
    KVHealthBar* expBar = nullptr;
    KVRocker* rocker = nullptr;
    engine::LabelBMFont* expLevelLabel = nullptr;
    engine::LabelBMFont* enemyCountLabel = nullptr;
    engine::LabelBMFont* riceLabel = nullptr;
    engine::LabelBMFont* blueStoneLabel = nullptr;
    engine::LabelBMFont* goldLabel = nullptr;
    KVLable* statusLabel = nullptr;
    engine::Sprite* guideArrow = nullptr;
    // The count seen at the last refresh; a difference from it starts the pop.
    int lastCombo = 0;
    float comboScale = 1.0f;
    // Scale lost per second; updataCombo sets it to 0 once the counter is back at normal size.
    float comboShrinkSpeed = 5.0f;
    engine::Node* comboNode = nullptr;
    engine::LabelBMFont* comboLabel = nullptr;
};
