/*
 * Sets up a level's field and runs its frame step, its controls, its pause and the queue of
 * delayed hits. init() loads the maps first, because the sizes they yield place the hero and the
 * door and later bound every clamp and the camera. Each frame the actors move by a desired
 * position, which updatePositions() turns into a real one before depth and camera read it. Pause
 * is a list of owners; when the last one lets go, the hits that waited land in order.
 */
#include "battle/GameLayer.h"

#include <algorithm>
#include <cstdio>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/RunReport.h"
#include "battle/BattleArmature.h"
#include "engine/armature/Armature.h"
#include "battle/GameScene.h"
#include "battle/GoldCoin.h"
#include "data/LevelFolder.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/render/Sprite.h"
#include "engine/tilemap/ParallaxNode.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "hud/HudLayer.h"

// Written by initTileMap() and read by the clamping, depth and camera code below, so the field map
// has to be loaded before any of these run.
int TILEMAP_WIDTH = 0;
int TILEMAP_HEIGHT = 0;
int ROAD_WIDTH = 0;

namespace {

// Every in-world effect of the battle comes from these armature files.
constexpr const char* kBattleArmatures[] = {"skill-fire", "gold", "door", "hit", "crit-light"};
// The walkable strip is the bottom seven rows of tiles.
constexpr int kRoadRows = 7;
constexpr int kParallaxZ = -6;
// The door stands this far in from the map's right edge.
constexpr int kDoorInset = 60;


template <class T>
void replaceRetained(T*& slot, T* value) {
    // Retaining the new object before releasing the old keeps it alive even if the old one held
    // its last reference. Passing null just empties the slot.
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace

GameLayer* GameLayer::nodeWithTheGame(GameScene* scene, const _GameLevel* level) {
    auto* layer = new GameLayer();
    // The scene has to be set before init(), which asks getCustomLevel() for the maps, the road
    // and the hero's start, and that goes through the scene.
    layer->setGameScene(scene);
    if (!layer->init(level)) {
        delete layer;
        return nullptr;
    }
    // The caller gets an autoreleased layer and must add it to a parent or retain it to keep it.
    layer->autorelease();
    return layer;
}

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() {
    // Blows that never got to land let go of their strikers before the field goes.
    waitingHits.clear();
    // During the engine's own tear-down the director is already gone and has stopped
    // everything; the node's destructor then releases the children.
    if (engine::Director::exists()) {
        unscheduleUpdate();
        removeAllChildrenWithCleanup(true);
    }
    // Removing the children gave back the tree's references; these calls give back the layer's
    // own, taken by the same setters.
    setHero(nullptr);
    setEnemies(nullptr);
    setRices(nullptr);
    setBlueStones(nullptr);
    setGoldCoin(nullptr);
}

bool GameLayer::init(const _GameLevel* level) {
    if (!engine::Layer::init()) return false;
    levelInfo = level;
    for (const char* name : kBattleArmatures) addBattleArmatureFile(name);
    setTouchEnabled(true);
    engine::Random::seed(engine::wallClockMs());  // fresh draws unless a run locked the seed
    initTileMap();
    initHero();
    initRobots();
    initDoor();
    setRices(engine::Array<engine::Sprite>::create());
    setBlueStones(engine::Array<engine::Sprite>::create());
    setGoldCoin(engine::Array<GoldCoin>::create());
    scheduleUpdate();
    return true;
}

namespace {

// Scene 1, level 2, part 3 gives "maps/level1-2-3.tmx". Part 1 is the field, 2 the middle
// background and 3 the far one.
std::string campaignMapName(const _GameLevel& level, int part) {
    char name[48];
    std::snprintf(name, sizeof name, "maps/level%d-%d-%d.tmx", level.scene, level.level, part);
    return name;
}

// A custom level names its own maps (a background may be left out).
std::string mapName(const _GameLevel& level, const CustomLevel* custom, int part) {
    if (!custom) return campaignMapName(level, part);
    return part == 1 ? custom->fieldMap : part == 2 ? custom->middleMap : custom->farMap;
}

engine::TMXTiledMap* loadLevelMap(const std::string& name) {
    if (name.empty()) return nullptr;
    engine::TMXTiledMap* map = engine::TMXTiledMap::create(name);
    // Whole-point camera positions and nearest sampling keep tile seams from bleeding.
    if (map) {
        for (engine::TMXLayer* layer : map->getLayers()) layer->setAliasTexParameters();
    }
    return map;
}

}  // namespace

void GameLayer::initTileMap() {
    const CustomLevel* custom = getCustomLevel();
    engine::TMXTiledMap* field = loadLevelMap(mapName(*levelInfo, custom, 1));
    engine::TMXTiledMap* far = loadLevelMap(mapName(*levelInfo, custom, 3));
    engine::TMXTiledMap* middle = loadLevelMap(mapName(*levelInfo, custom, 2));
    auto* parallax = engine::ParallaxNode::create();
    // The backgrounds scroll sideways at 0.4 and 0.6 of the field's speed.
    if (far) parallax->addChild(far, -2, {0.4f, 1.f}, {0.f, 0.f});
    if (middle) parallax->addChild(middle, -1, {0.6f, 1.f}, {0.f, 0.f});
    // When the field scrolls 100 points sideways, the middle map moves 60 and the far one 40;
    // vertically all three move together.
    if (field) parallax->addChild(field, 1, {1.f, 1.f}, {0.f, 0.f});
    addChild(parallax, kParallaxZ);
    if (!field) return;
    const engine::Size tiles = field->getMapSize();
    const engine::Size tile = field->getTileSize();
    // A field of 100 by 20 tiles of 32 points at scale 1 is 3200 by 640 points, and seven road
    // rows make a strip 224 high.
    TILEMAP_WIDTH = static_cast<int>(tiles.width * tile.width * field->getScaleX());
    TILEMAP_HEIGHT = static_cast<int>(tiles.height * tile.height * field->getScaleY());
    const int roadRows = custom ? custom->roadRows : kRoadRows;
    ROAD_WIDTH = static_cast<int>(tile.height * static_cast<float>(roadRows) * field->getScaleY());
}

void GameLayer::initHero() {
    Player* player = Player::nodeWithTheGame(this);
    if (!player) return;
    const CustomLevel* custom = getCustomLevel();
    // Without a custom start the hero's centre stands one half-width in, so his body just touches
    // the map's left edge.
    const float x = custom && custom->hasHeroX ? custom->heroX : player->getCenterToSides();
    player->setPosition(x, static_cast<float>(ROAD_WIDTH));
    addChild(player);
    setHero(player);
    player->idle();
}

void GameLayer::initDoor() {
    door = engine::Armature::create("door");
    if (!door) return;
    door->setAnchorPoint({0.5f, 0.5f});
    door->setPosition(static_cast<float>(TILEMAP_WIDTH - kDoorInset), static_cast<float>(TILEMAP_HEIGHT / 2));
    // This depth is on the scale of depthOf(): on a map 640 high the door is at 320, and an actor
    // with feet at 100 gets 540 and is drawn in front of it.
    addChild(door, TILEMAP_HEIGHT / 2);
    door->getAnimation()->setSpeedScale(0.5f);
    door->getAnimation()->playByIndex(0);
}

// ---- frame loop ---------------------------------------------------------------------

void GameLayer::update(float dt) {
    // A pause skips the whole step, so the HUD's update and the camera stand still too.
    if (getPause()) return;
    if (hero) hero->update(dt);
    updateRobots(dt);
    // The door has just replaced this battle (or ended the campaign): nothing of it needs
    // another step.
    if (hasLeftLevel) return;
    updateRiceAndBluestone();
    // Clamping comes before the depth order and the camera, since both read the position it sets.
    updatePositions();
    if (hud) hud->updateGameInfo(dt);
    reorderActors();
    if (hero) setViewpointCenter(hero->getPosition());
}

engine::Rect walkableArea(const Rolebase& actor) {
    const float cs = actor.getCenterToSides();
    const float cb = actor.getCenterToBottom();
    // The rect bounds the centre, not the body. With a map 3200 wide, a road of 224, a half-width
    // of 30 and a centre 40 above the feet, x runs from 30 to 3170 and y from 40 to 264, which
    // puts the feet between 0 and 224.
    return {cs, cb, static_cast<float>(TILEMAP_WIDTH) - 2 * cs, static_cast<float>(ROAD_WIDTH)};
}

namespace {

void clampToStrip(Rolebase* actor) {
    const engine::Rect area = walkableArea(*actor);
    const engine::Vec2 d = actor->getDesiredPosition();
    const float x = std::min(area.getMaxX(), std::max(area.getMinX(), d.x));
    const float y = std::min(area.getMaxY(), std::max(area.getMinY(), d.y));
    actor->setPosition(x, y);
}

// Feet lower on the screen are drawn in front.
int depthOf(const Rolebase* actor) {
    return static_cast<int>(static_cast<float>(TILEMAP_HEIGHT) - (actor->getPosition().y - actor->getCenterToBottom()));
}

}  // namespace

void GameLayer::updatePositions() {
    if (hero) clampToStrip(hero);
    if (!enemies) return;
    for (Enemy* enemy : *enemies) clampToStrip(enemy);
}

void GameLayer::reorderActors() {
    if (enemies) {
        for (Enemy* enemy : *enemies) {
            // An enemy in the array need not be a child of this layer, and reorderChild() is meant
            // for children.
            if (enemy->getParent() == this) reorderChild(enemy, depthOf(enemy));
        }
    }
    if (hero && hero->getParent() == this) reorderChild(hero, depthOf(hero));
}

void GameLayer::setViewpointCenter(engine::Vec2 p) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // With a window 960 wide and a map 3200 wide, a hero at x 100 is raised to 480 and the layer
    // stays at 0; at x 3100 he is lowered to 2720 and the layer moves to -2240.
    int x = static_cast<int>(std::max(p.x, win.width / 2));
    int y = static_cast<int>(std::max(p.y, win.height / 2));
    // A map narrower than the window is pinned by this second step: its right edge wins.
    x = static_cast<int>(std::min(static_cast<float>(x), static_cast<float>(TILEMAP_WIDTH) - win.width / 2));
    y = static_cast<int>(std::min(static_cast<float>(y), static_cast<float>(TILEMAP_HEIGHT) - win.height / 2));
    setAnchorPoint({0.f, 0.f});
    setPosition(win.width / 2 - static_cast<float>(x), win.height / 2 - static_cast<float>(y));
}

// ---- geometric services ---------------------------------------------------------------

bool GameLayer::collisionWithCircle(engine::Vec2 p1, float r1, engine::Vec2 p2, float r2) const {
    return p1.distance(p2) <= r1 + r2;
}

bool GameLayer::isLostSightofMap(const _BoundingBox& box) const {
    // The box must be wholly past the left or right edge; height plays no part.
    return box.actual.getMaxX() < 0.f || box.actual.getMinX() > static_cast<float>(TILEMAP_WIDTH);
}

// ---- controls ------------------------------------------------------------------------

bool GameLayer::heroTakesControls() const { return hero && !hero->getLocked() && !hasLeftLevel; }

void GameLayer::RockerChangeDirectionTo(KVRocker*, engine::Vec2 direction) {
    if (heroTakesControls()) hero->walkWithDirection(direction);
}

void GameLayer::RockerHoldingDirection(KVRocker*, engine::Vec2 direction) {
    if (heroTakesControls()) hero->walkWithDirection(direction);
}

void GameLayer::RockerTouchEnded(KVRocker*) {
    // Deliberately not gated by the lock: letting go must always stop a walk.
    if (hero && hero->getActionState() == ActionStateWalk) hero->idle();
}

void GameLayer::onClickAttackNormal() {
    if (heroTakesControls()) hero->attackNormal();
}

void GameLayer::onClickSwitchWeapon() {
    if (heroTakesControls()) hero->switchWeapon();
}

bool GameLayer::onClickSkillEmberorbshu() {
    // The lock is tested first, so a locked hero does not even try the skill. A refused cast
    // returns false and is not counted in the report.
    if (!heroTakesControls() || !hero->skillEmberorbshu()) return false;
    RunReport::shared().noteSkillCast(ReportSkill::Fireball);
    return true;
}

bool GameLayer::onClickSkillSolbrand() {
    if (!heroTakesControls() || !hero->skillSolbrand()) return false;
    RunReport::shared().noteSkillCast(ReportSkill::BlackFlame);
    return true;
}

void GameLayer::onClickAegorwand() {
    if (!heroTakesControls()) return;
    // switchBody() can also lead out of the form, so the state before and after is compared and
    // only entering it counts as a cast.
    const bool wasGuardian = hero->isInAegorForm();
    hero->switchBody();
    if (!wasGuardian && hero->isInAegorForm()) RunReport::shared().noteSkillCast(ReportSkill::Guardian);
}

// ---- pause owners --------------------------------------------------------------------

bool GameLayer::getPause() const { return !pauseOwners.empty(); }

void GameLayer::setPause(bool v) { holdPause(PauseOwner::Prompt, v); }

void GameLayer::holdPause(PauseOwner owner, bool hold) {
    auto it = std::find(pauseOwners.begin(), pauseOwners.end(), owner);
    // An owner is listed at most once, so holding twice still needs a single release. If HitStop
    // ends while Story holds, Story remains and the battle stays paused.
    if (hold && it == pauseOwners.end()) pauseOwners.push_back(owner);
    if (!hold && it != pauseOwners.end()) {
        pauseOwners.erase(it);
        if (pauseOwners.empty()) landWaitingHits();
    }
}

bool GameLayer::isPausedBy(PauseOwner owner) const {
    return std::find(pauseOwners.begin(), pauseOwners.end(), owner) != pauseOwners.end();
}

// ---- the hit gate ----------------------------------------------------------------------

void GameLayer::landHit(engine::Node* striker, std::function<void()> hit) {
    // A new hit also queues while older ones wait, even if the pause is over; otherwise it would
    // overtake them.
    if (mayHitLand() && waitingHits.empty()) {
        hit();
        return;
    }
    waitingHits.push_back({striker, std::move(hit)});
}

void GameLayer::landWaitingHits() {
    // A hit that lands may freeze the field again (a critical blow): the rest wait on.
    if (landingWaitingHits) return;
    landingWaitingHits = true;
    while (mayHitLand() && !waitingHits.empty()) {
        // The entry is moved out and erased before it runs, because the hit may append to the
        // vector and invalidate references into it. The moved RefPtr keeps the striker alive
        // meanwhile.
        WaitingHit next = std::move(waitingHits.front());
        waitingHits.erase(waitingHits.begin());
        // A hit without a striker lands regardless; one whose striker has since left the tree is
        // dropped.
        if (!next.striker || next.striker->getParent() != nullptr) next.hit();
    }
    landingWaitingHits = false;
}

// ---- accessors -------------------------------------------------------------------------

const CustomLevel* GameLayer::getCustomLevel() const { return gameScene ? gameScene->getCustomLevel() : nullptr; }

// These setters hold one reference each, so an object stays valid here after it leaves the node
// tree, until it is replaced or set to null.
void GameLayer::setHero(Player* p) { replaceRetained(hero, p); }
void GameLayer::setEnemies(engine::Array<Enemy>* a) { replaceRetained(enemies, a); }
void GameLayer::setRices(engine::Array<engine::Sprite>* a) { replaceRetained(rices, a); }
void GameLayer::setBlueStones(engine::Array<engine::Sprite>* a) { replaceRetained(blueStones, a); }
void GameLayer::setGoldCoin(engine::Array<GoldCoin>* a) { replaceRetained(goldCoin, a); }
