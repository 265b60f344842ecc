#pragma once
// The tutorial stage's script. The screen is darkened except for a breathing spotlight
// on one control, a message explains it, and a tap inside the spotlight makes the
// tutorial perform that control's action with the hero itself while waves of tutorial
// enemies come on. Eight spotlights follow one another; after the last the hero walks
// off to the right and the tutorial is recorded as played.
//
// The layer takes every touch before the HUD's menus and the joystick (priority -129,
// swallowing), so the player never steers the hero here; an open message (priority
// -300) takes the touches before it. While a demonstration runs, taps are ignored.

#include <vector>

#include "engine/core/Layer.h"
#include "ui/KVFocusScope.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Touch;
}  // namespace engine
class Enemy;
class GameLayer;

class GuideLayer : public engine::Layer, public KVFocusScope {
public:
    static constexpr int kTouchPriority = -129;
    // Tags of the layer's own children.
    static constexpr int kOverlayTag = 1000;
    static constexpr int kDemonstrationTag = 1001;
    static constexpr int kRingTag = 1004;

    static GuideLayer* create(GameLayer* game);
    bool init(GameLayer* game);
    using engine::Layer::init;

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    // The spotlight, while it waits for its tap.
    void addFocusTargets(std::vector<KVFocusTarget>& out) override;

    // Shows the next spotlight with its message; after the last one only lifts the overlay.
    void guideNext();
    // Releases the tutorial wave numbered by the node's tag (1 to 7).
    void addGuideEnemies(engine::Node* object);
    // The next enemy of the tutorial list, on the field and in its enemy list, fading in;
    // null once the list is used up.
    Enemy* makeNewGuideEnemy();
    void clearGuideNodes();
    void removeFromGamescene();

    // ---- demonstrations, one per spotlight ----
    void guideSwitchWeapon();
    void guideWalk();
    void guideAttackNormal();
    void guideSkillCinder();
    void guideSkillSolbrand();
    void guideSkillAegor();
    void guideAegorAttack();
    void onAllFiniched();

    // ---- the single steps the demonstrations are made of ----
    void guideWalkFunc();
    void guideWalkStraightFunc();
    void guideStopWalkFunc();
    void guideAttackNormalFunc();
    void guideSkillCinderFunc();
    void guideSkillSolbrandFunc();
    void guideSkillAegorFunc();
    void guideSwitchWeaponFunc();
    void guideEnemyWalkFunc(engine::Node* enemy);
    void guideEnemyStopFunc(engine::Node* enemy);
    void onGuideFinishedFunc();

    int getGuideStep() const { return guideStep; }
    int getGuideEnemyIndex() const { return guideEnemyIndex; }
    bool getIsBusy() const { return isBusy; }
    GameLayer* getGameLayer() const { return gameLayer; }

    GuideLayer() = default;

private:
    using Steps = std::vector<engine::FiniteTimeAction*>;

    // Stops whatever demonstration runs and starts `steps` as one sequence on a fresh node.
    void runDemonstration(const Steps& steps);
    engine::FiniteTimeAction* call(void (GuideLayer::*step)());
    engine::FiniteTimeAction* wave(int number);
    void startDemonstration(int step);
    void addOverlay(int index);
    void addRing(int index);
    // Every enemy of the list gets its end-of-death handling: the dead leave, the living
    // stand up again at full health.
    void settleEnemies();
    void dismissStandingEnemies();
    // Enemies walking in from where they appear to `by` from there, each after its own
    // small random delay.
    void walkIn(Enemy* enemy, engine::Vec2 by, float seconds);
    void releaseLine(int count, float x0, float dx, float y, float ySpread, float walkX0, float walkDx,
                     float walkYSpread, float walkSeconds);
    void releaseRing();

    int guideStep = 0;
    int guideEnemyIndex = 0;
    bool isBusy = false;
    GameLayer* gameLayer = nullptr;  // not owned: the battlefield outlives the tutorial
};
