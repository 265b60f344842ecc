#pragma once
// The character screen: the hero holding his equipped sword, his stock of rice,
// bluestone and gold, six property plates, and the three swords, any of which one tap
// equips. Opened over a battle, equipping also arms the hero on the battlefield.
//
// The screen writes the equipped sword into the profile in memory only; the next
// profile save keeps it (the battle saves when it leaves, the other upgrade screens
// save before they load).

#include <string>

#include "engine/render/LayerColor.h"

namespace engine {
class Armature;
class LabelTTF;
class Menu;
class Scene;
class Sprite;
}
class GameLayer;
class KVButton;

class RoleScene : public engine::LayerColor {
public:
    enum Plate { PlateLevel, PlateLife, PlateChakra, PlateAttack, PlateCrit, PlateDodge, kPlateCount };
    static constexpr int kSwordTagBase = 100;

    // A scene holding a new screen; `game` is the battlefield it is opened from, or null.
    static engine::Scene* nodeWithTheGame(GameLayer* game);
    static RoleScene* create(GameLayer* game);

    bool init() override;
    void initWeapons(engine::Menu* menu);
    void initProperty(engine::Menu* menu);
    void updateProperty();

    void menuOnSwitchWepon(engine::Ref* sender);
    void menuBackCallback(engine::Ref* sender);
    void keyBackClicked() override;
    // Also forgets the children it kept, so nothing points at a removed node.
    void removeAllChildrenWithCleanup(bool cleanup = true) override;

    GameLayer* getTheGame() const { return theGame; }
    void setTheGame(GameLayer* game) { theGame = game; }

    // What the screen shows (for tests and the screen's own checks).
    std::string getPlateText(Plate plate) const;
    std::string getGoldText() const;
    engine::Sprite* getEquippedMarker() const { return equippedMarker; }
    engine::Armature* getScreenArmature() const { return screenArmature; }
    int getDodge() const { return dodge; }

    RoleScene() = default;

private:
    void addScreenArmature();
    void addCounters();
    void showSwordOnFigure(int index);
    int computeDodge() const;

    GameLayer* theGame = nullptr;  // not owned; the battle scene below keeps it
    engine::Armature* screenArmature = nullptr;
    KVButton* plates[kPlateCount] = {};
    engine::LabelTTF* goldLabel = nullptr;
    engine::Sprite* equippedMarker = nullptr;
    int dodge = 0;
};
