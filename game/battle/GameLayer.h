#pragma once
// The battlefield of one level: tile maps in a parallax node, the hero, the enemies,
// the pickups, the exit door and every in-world effect, and the battle's frame loop
// in its fixed order (hero, enemies and waves, pickups, clamping, HUD, depth, camera).
// The joystick and the HUD buttons steer the hero only through it.

#include <string>
#include <vector>

#include "actors/Battlefield.h"
#include "actors/Player.h"
#include "data/GameData.h"
#include "engine/core/Array.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "hud/KVRocker.h"

namespace engine {
class Armature;
class Sprite;
}
class Enemy;
class GameScene;
struct CustomLevel;
class GoldCoin;
class HudLayer;
class Rolebase;
struct _BoundingBox;

// Size of the level being built, in points, and the height of its walkable strip.
extern int TILEMAP_WIDTH;
extern int TILEMAP_HEIGHT;
extern int ROAD_WIDTH;

// Where an actor's centre may stand in the level being built: its body on the map,
// its feet on the road. The battle keeps every actor inside it each frame.
engine::Rect walkableArea(const Rolebase& actor);

// Who holds the battle's pause; each lets go of its own hold only. `Prompt` is the owner
// behind plain setPause(true/false); `Dialog` the pause menu and the Back box; `Story`
// a story dialogue; `HitStop` the freeze of a critical hit.
enum class PauseOwner { Prompt, Dialog, Story, HitStop };

class GameLayer : public engine::Layer, public HRockerDelegate, public Battlefield {
public:
    static GameLayer* nodeWithTheGame(GameScene* scene, const _GameLevel* level);
    GameLayer();
    ~GameLayer() override;
    bool init(const _GameLevel* level);

    // ---- joystick delegate ----
    void RockerChangeDirectionTo(KVRocker* rocker, engine::Vec2 direction) override;
    void RockerHoldingDirection(KVRocker* rocker, engine::Vec2 direction) override;
    void RockerTouchEnded(KVRocker* rocker) override;

    // ---- HUD buttons ----
    void onClickAttackNormal();
    void onClickSwitchWeapon();
    bool onClickSkillEmberorbshu();
    bool onClickSkillSolbrand();
    void onClickAegorwand();

    // ---- services ----
    void update(float dt) override;
    void setViewpointCenter(engine::Vec2 p);
    void reorderActors();
    void updatePositions();
    bool collisionWithCircle(engine::Vec2 p1, float r1, engine::Vec2 p2, float r2) const;
    bool isLostSightofMap(const _BoundingBox& box) const override;

    // ---- waves, drops and stage end ----
    static Enemy* makeNewEnemy(GameLayer* game, const _EnemyParam& param, const _EnemyConfig& config);
    void initRobots();
    void onEnemyGetRemoved() override;
    void onEnemyKilled(Enemy* enemy) override;
    void updateRobots(float dt);
    void dropRiceOrBluestone(Enemy* enemy);
    void updateRiceAndBluestone();
    void addEnemyRuvel() override;
    void endGame();
    void enterNextLevel();
    void restartGame(engine::Ref* sender);
    void onPassGameOk();

    // ---- hit feedback ----
    void showHitEffect(Rolebase* target, bool isCrit, float damage) override;
    void showCritEffect();
    void showBoodEffect(Rolebase* target) override;
    void showFlyNumber(int isCrit, int value, const engine::Vec2& position, int zOrder);
    void shake();
    void shakeEnd();
    void releaseSolbrandSkill() override;

    // ---- accessors ----
    virtual bool getHasShowEndStory() const { return hasShowEndStory; }
    virtual void setHasShowEndStory(bool v) { hasShowEndStory = v; }
    // The battle is paused while any owner holds the pause: a hit-stop ending cannot
    // un-pause a story or an open dialog. setPause(true/false) is the default owner.
    virtual bool getPause() const;
    virtual void setPause(bool v);
    void holdPause(PauseOwner owner, bool hold);
    bool isPausedBy(PauseOwner owner) const;
    // ---- the hit gate: see actors/HitGate.h ----
    bool mayHitLand() const override { return !getPause(); }
    void landHit(engine::Node* striker, std::function<void()> hit) override;
    // ---- the rest of what actors ask and tell: see actors/Battlefield.h ----
    engine::Rect walkableArea(const Rolebase& actor) const override { return ::walkableArea(actor); }
    engine::Vec2 screenToField(engine::Vec2 screenPoint) const override { return convertToNodeSpace(screenPoint); }
    HealthGauge* makeHealthBar(const std::string& backgroundFrame, const std::string& barFrame, int percent) override;
    void addToField(engine::Node* node, int zOrder) override { addChild(node, zOrder); }
    void addSkillEffect(engine::Node* node, int zOrder) override;
    void showStatus(const std::string& key) override;
    void openStory(int startPos, int count, int zOrder) override;
    Player* getHero() const override { return hero; }
    virtual void setHero(Player* p);
    // The custom level being played, or null in the campaign.
    const CustomLevel* getCustomLevel() const;
    virtual GameScene* getGameScene() const { return gameScene; }
    virtual void setGameScene(GameScene* s) { gameScene = s; }
    virtual HudLayer* getHud() const { return hud; }
    virtual void setHud(HudLayer* h) { hud = h; }
    const _GameLevel* getLevelInfo() const override { return levelInfo; }
    virtual void setLevelInfo(const _GameLevel* l) { levelInfo = l; }
    engine::Array<Enemy>* getEnemies() const override { return enemies; }
    virtual void setEnemies(engine::Array<Enemy>* a);
    virtual engine::Array<engine::Sprite>* getRices() const { return rices; }
    virtual void setRices(engine::Array<engine::Sprite>* a);
    virtual engine::Array<engine::Sprite>* getBlueStones() const { return blueStones; }
    virtual void setBlueStones(engine::Array<engine::Sprite>* a);
    virtual engine::Array<GoldCoin>* getGoldCoin() const { return goldCoin; }
    virtual void setGoldCoin(engine::Array<GoldCoin>* a);
    int getTotalAliveEnemy() const { return totalAliveEnemy; }
    engine::Armature* getDoor() const { return door; }
    // Knock-outs of the hero on this battlefield (the level-clear banner shows them).
    int getKnockouts() const { return knockouts; }
    // True once the level-clear banner has been shown; it is shown once per level.
    bool getStageClearShown() const { return stageClearShown; }

    bool onTouchBegan(engine::Touch*) override { return false; }

private:
    void initTileMap();
    void initHero();
    void initDoor();
    void placeNewEnemy(Enemy* enemy, int xMin);
    bool heroTakesControls() const;
    bool isTutorial() const;
    bool heroKnockedOut() const;
    void endOfLevel();
    void leaveThroughDoor();
    void leaveCustomLevel();
    void showGameCompletedBox();
    void showStageClear();
    Enemy* releaseSpawnEntry(int index);
    void landWaitingHits();
    void dropPickup(engine::Array<engine::Sprite>* into, const char* frame, engine::Vec2 at);
    // Moves a new damage number up until it covers none still showing; returns how far.
    float liftClearOfOtherNumbers(engine::Node* label);

    bool hasShowEndStory = false;
    Player* hero = nullptr;  // one reference kept from initHero until destruction
    GameScene* gameScene = nullptr;
    HudLayer* hud = nullptr;
    const _GameLevel* levelInfo = nullptr;
    engine::Array<Enemy>* enemies = nullptr;
    engine::Array<engine::Sprite>* rices = nullptr;
    engine::Array<engine::Sprite>* blueStones = nullptr;
    engine::Array<GoldCoin>* goldCoin = nullptr;
    int enemyStartIndex = 0;
    int enemyCount = 0;
    int enemyReleased = 0;
    int totalAliveEnemy = 0;
    engine::Armature* door = nullptr;
    std::vector<PauseOwner> pauseOwners;
    struct WaitingHit {
        engine::RefPtr<engine::Node> striker;
        std::function<void()> hit;
    };
    std::vector<WaitingHit> waitingHits;  // fell due under the pause, in that order
    bool landingWaitingHits = false;
    std::vector<engine::RefPtr<engine::Node>> flyNumbers;  // damage numbers still showing
    bool hasLeftLevel = false;  // the door replaced this battle or ended the campaign; its frames are over
    int knockouts = 0;
    bool stageClearShown = false;
};
