#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/RunReport.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "data/GameData.h"
#include "data/ParamManager.h"
#include "hud/HudLayer.h"
#include "hud/KVRocker.h"
#include "hud/KVSkillButton.h"
#include "profile/UserDataManager.h"
#include "screens/HelpScene.h"
#include "screens/MainMenuScene.h"
#include "screens/RoleScene.h"
#include "screens/SelectScene.h"
#include "screens/SettingScene.h"
#include "screens/SkillsUpdata.h"
#include "screens/StartLogoScene.h"
#include "screens/WenponUpdata.h"
#include "story/GuideLayer.h"
#include "story/GuideOutGameLayer.h"
#include "story/StoryLayer.h"
#include "ui/KVButton.h"
#include "ui/KVMsgBox.h"

namespace {
constexpr const char* kTickKey = "autoplay";
constexpr long kTapInterval = 30;         // frames between taps on a story or a message box
constexpr long kAttackInterval = 8;       // frames between presses of battle controls: the combo needs < 800 ms
constexpr float kLaneTolerance = 25.f;    // blows land within 60 points in y; stay well inside
constexpr float kReach = 110.f;           // the first combo box is 130 points wide from the body's edge
constexpr float kSkillMagic = 100.f;
constexpr float kMinOverlap = 10.f;      // how far past the hero's edge an enemy must reach to be hit
constexpr float kFacingDeadBand = 4.f;   // closer than this in x, either way counts as facing
constexpr float kArrived = 8.f;          // this close to its goal the bot lets go of the stick
// The human pace: 200 to 400 ms from seeing to acting (so at most five taps a second),
// and an aim up to 30 points off in x (half that in y) that changes with every look.
constexpr long kHumanReactionMin = 12;
constexpr long kHumanReactionMax = 24;
constexpr float kHumanAimError = 30.f;
constexpr long kCompletedLinger = 120;    // frames the game-completed box stays before a campaign ends
constexpr int kTapTouch = 90;             // the bot's touch ids: its taps, and its thumb on the stick
constexpr int kStickTouch = 91;
constexpr float kStickPush = 0.8f;        // how far out the thumb pushes the ball, in radii

engine::Scheduler& scheduler() { return engine::Director::getInstance()->getScheduler(); }

bool alive(const Enemy* e) { return e->getLives() >= 1 && e->getActionState() != ActionStateKnockedOut; }

// The first node of type T in the subtree, depth first.
template <class T>
T* find(engine::Node* root) {
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (engine::Node* child : root->getChildren()) {
        if (T* hit = find<T>(child)) return hit;
    }
    return nullptr;
}

// A story layer sits on the battle scene itself or on the tutorial's layer. Looking
// only there keeps the bot off the battlefield's nodes, which it would otherwise walk
// every frame.
bool storyShown(GameScene* battle) {
    auto holdsStory = [](engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (dynamic_cast<StoryLayer*>(child)) return true;
        }
        return false;
    };
    GuideLayer* guide = battle->getGuideLayer();
    return holdsStory(battle) || (guide && holdsStory(guide));
}
}  // namespace

AutoPlayer::AutoPlayer(bool campaign, BotPace pace) : _campaign(campaign), _pace(pace) {
    scheduler().schedule([this](float dt) { tick(dt); }, this, kTickKey, 0.f, engine::Scheduler::kRepeatForever, 0.f,
                         false);
}

AutoPlayer::~AutoPlayer() {
    if (engine::Director::exists()) scheduler().unscheduleAllForTarget(this);
}

int AutoPlayer::forgePrice(int sword) {
    return ParamManager::getWenponBaseInfo(std::clamp(sword, 0, 2))->price;
}

void AutoPlayer::tick(float) {
    ++_frame;
    reportLevels();
    if (_endAfterLevel && !RunReport::shared().levels().empty() && !RunReport::shared().inLevel()) {
        engine::Director::getInstance()->end();
        return;
    }
    if (_campaign && RunReport::shared().gameCompleted()) {
        // The campaign ends on the game-completed box: leave it on screen for a moment,
        // the thumb off the stick (the levels' report is closed: the hero stays put).
        stopWalking();
        if (_completedFrame < 0) _completedFrame = _frame;
        if (_frame - _completedFrame >= kCompletedLinger) {
            std::printf("game completed\n");
            std::fflush(stdout);
            engine::Director::getInstance()->end();
        }
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (auto* battle = dynamic_cast<GameScene*>(scene)) playBattle(battle);
    else playScreen(scene);
}

void AutoPlayer::reportLevels() {
    if (!_campaign) return;
    const auto& levels = RunReport::shared().levels();
    // A level is finished once the next one began (or the run ended it).
    while (_levelsReported < levels.size() &&
           (_levelsReported + 1 < levels.size() || !RunReport::shared().inLevel())) {
        const auto& l = levels[_levelsReported++];
        std::printf("level %d-%d %s in %ld frames: %d kills, %d knock-outs, %d gold\n", l.scene, l.level,
                    l.cleared ? "cleared" : "left", l.frames, l.kills, l.knockouts, l.goldGained);
        std::fflush(stdout);
    }
}

void AutoPlayer::tap(float x, float y) {
    if (_frame - _lastTapFrame < kTapInterval) return;
    _lastTapFrame = _frame;
    auto& touches = engine::Director::getInstance()->getTouchDispatcher();
    touches.touchDown(kTapTouch, {x, y});
    touches.touchUp(kTapTouch, {x, y});
}

void AutoPlayer::playBattle(GameScene* scene) {
    _shopped = false;  // back at the stage select, the forge is worth a look again
    GameLayer* game = scene->getGameLayer();
    HudLayer* hud = scene->getHudLayer();
    if (!game || !hud || !game->getHero()) return;
    if (storyShown(scene)) {
        tap(400, 100);  // inside the dialogue panel: the next line
        return;
    }
    if (KVMsgBox::getCurMsgBox()) {
        tap(400, 190);  // the lone OK of the game-completed box
        return;
    }
    if (GuideLayer* guide = scene->getGuideLayer()) {
        // The tutorial steers the hero itself; the player only taps its spotlights.
        // Only a shown spotlight (its overlay is up) takes the tap; tapping the previous
        // one during the short wait before the next would restart its demonstration.
        int step = guide->getGuideStep();
        if (!guide->getIsBusy() && step >= 1 && guide->getChildByTag(GuideLayer::kOverlayTag))
            tap(mGuideCenters[step - 1].x, mGuideCenters[step - 1].y);
        return;
    }
    if (game->getPause()) return;
    fight(game, hud);
}

// ---- battle: every move through the HUD's own controls ----

bool AutoPlayer::mayPress() const { return _frame - _lastPressFrame >= kAttackInterval; }

bool AutoPlayer::press(KVButton* button) {
    if (!button || !button->isVisible() || !mayPress()) return false;
    _lastPressFrame = _frame;
    button->activate();
    return true;
}

bool AutoPlayer::cast(KVSkillButton* skill) {
    if (!skill || !skill->isVisible() || skill->getState() != KVSkillButton::kReady || !mayPress()) return false;
    _lastPressFrame = _frame;
    skill->activeSkillButton();
    return skill->getState() == KVSkillButton::kCooling;  // the battle took it
}

// The bot's thumb on the stick: down inside the circle, pushed the way it wants to go,
// lifted to stop, as a finger would; the stick tells the battle.
void AutoPlayer::walk(HudLayer* hud, engine::Vec2 direction) {
    KVRocker* stick = hud->getRocker();
    if (!stick) return;
    const engine::Vec2 at = stick->getCenterPoint() + direction.normalized() * (stick->getRadius() * kStickPush);
    auto& touches = engine::Director::getInstance()->getTouchDispatcher();
    if (!stick->getIsHeld()) touches.touchDown(kStickTouch, at);
    touches.touchMove(kStickTouch, at);
    _thumbAt = at;
    _walking = true;
}

void AutoPlayer::stopWalking() {
    if (_walking) engine::Director::getInstance()->getTouchDispatcher().touchUp(kStickTouch, _thumbAt);
    _walking = false;
}

// A person takes in the field, acts, and looks again a moment later; until then the
// stick stays where it was. At the perfect pace every frame is a look.
bool AutoPlayer::looks() {
    if (_pace == BotPace::Perfect) return true;
    if (_frame < _nextLookFrame) return false;
    _nextLookFrame = _frame + kHumanReactionMin + engine::Random::next31() % (kHumanReactionMax - kHumanReactionMin + 1);
    auto error = [](float amount) { return (engine::Random::nextFloat() * 2.f - 1.f) * amount; };
    _aim = {error(kHumanAimError), error(kHumanAimError * 0.5f)};
    return true;
}

void AutoPlayer::fight(GameLayer* game, HudLayer* hud) {
    Player* hero = game->getHero();
    if (hero->getLocked() || hero->getActionState() == ActionStateKnockedOut) return;
    if (!looks()) return;
    const engine::Vec2 me = hero->getPosition();

    // The nearest threat, wherever it stands.
    Enemy* target = nullptr;
    float best = 1e30f;
    int near = 0;
    if (auto* enemies = game->getEnemies()) {
        for (Enemy* e : *enemies) {
            if (!alive(e)) continue;
            float d = me.distanceSquared(e->getPosition());
            if (d < 300.f * 300.f) ++near;
            if (d < best) {
                best = d;
                target = e;
            }
        }
    }
    if (target && useSkills(hud, hero, near)) return;
    if (target) {
        fightTarget(game, hud, target);
        return;
    }
    engine::Vec2 goal{me.x + 200.f, me.y};  // the next enemy is on its way
    if (game->getTotalAliveEnemy() == 0) {
        engine::Armature* door = game->getDoor();
        goal = door ? door->getPosition() : engine::Vec2(static_cast<float>(TILEMAP_WIDTH), me.y);
    }
    walkTowards(game, hud, goal);
}

bool AutoPlayer::useSkills(HudLayer* hud, Player* hero, int near) {
    if (hero->isInAegorForm()) return false;
    if (hero->getHealthPercent() < 35.f && hero->getMagicValue() >= kSkillMagic) {
        if (press(hud->getAegorButton())) return true;
    }
    if (near >= 3 && hero->getMagicValue() >= kSkillMagic) return cast(hud->getSolbrandButton());
    return false;
}

void AutoPlayer::fightTarget(GameLayer* game, HudLayer* hud, const Enemy* target) {
    Player* hero = game->getHero();
    const engine::Vec2 me = hero->getPosition();
    const engine::Vec2 them = target->getPosition();
    const float dx = them.x - me.x, dy = them.y - me.y;
    // Where the bot stands to fight: this far beside the enemy, a little more or less at
    // the human pace.
    const float standOff = hero->getCenterToSides() + target->getCenterToSides() * 0.5f + 20.f + _aim.x;
    const float gap = std::fabs(dx) - hero->getCenterToSides() - target->getCenterToSides();
    // A blow starts at the hero's edge: an enemy standing on his very spot is not in reach
    // of either side until one of them steps aside.
    const bool pastOurEdge = std::fabs(dx) + target->getCenterToSides() > hero->getCenterToSides() + kMinOverlap;
    if (std::fabs(dy) < kLaneTolerance && gap < kReach + _aim.x && pastOurEdge) {
        const bool facing = std::fabs(dx) < kFacingDeadBand || (dx < 0) == hero->getFaceLeft();
        if (facing) {
            stopWalking();
            if (hero->getMagicValue() >= 50.f + kSkillMagic && hero->getAttackStep() == 4 && !hero->isInAegorForm() &&
                cast(hud->getEmberorbButton()))
                return;
            press(hud->getAttackButton());
            return;
        }
        if (std::fabs(dx) >= standOff - kArrived) {
            // It stands behind us: a flick of the stick towards it turns the hero.
            walk(hud, {dx < 0 ? -1.f : 1.f, 0.f});
            _nextLookFrame = _frame + 1;
            return;
        }
        // Too close to turn and keep it in reach: step back to the stand-off first.
    }
    // Stand beside it on our side, or on its other side when ours is off the walkable strip
    // (the enemy against an edge of the map): a place the hero cannot reach is no goal.
    const engine::Rect area = walkableArea(*hero);
    float side = them.x >= me.x ? -1.f : 1.f;
    if (const float x = them.x + side * standOff; x < area.getMinX() || x > area.getMaxX()) side = -side;
    walkTowards(game, hud, {them.x + side * standOff, them.y + _aim.y});
}

void AutoPlayer::walkTowards(GameLayer* game, HudLayer* hud, engine::Vec2 goal) {
    const engine::Rect area = walkableArea(*game->getHero());
    goal.x = std::clamp(goal.x, area.getMinX(), area.getMaxX());
    goal.y = std::clamp(goal.y, area.getMinY(), area.getMaxY());
    const engine::Vec2 dir = goal - game->getHero()->getPosition();
    if (dir.length() < kArrived) stopWalking();
    else walk(hud, dir);
}

void AutoPlayer::playScreen(engine::Scene* scene) {
    if (auto* guide = find<GuideOutGameLayer>(scene)) {
        if (!guide->getIsBusy() && guide->getChildByTag(GuideOutGameLayer::kOverlayTag)) {
            engine::Vec2 c = mOutGuideCenters[static_cast<size_t>(guide->getCurStep())];
            tap(c.x, c.y);
        }
        return;
    }
    if (KVMsgBox::getCurMsgBox()) {
        tap(330, 190);  // OK of a two-button box
        return;
    }
    auto* profile = UserDataManager::sharedUserDataManager();
    if (find<StartLogoScene>(scene)) {
        tap(750, 50);  // skip
    } else if (find<MainMenuScene>(scene)) {
        if (profile->getHasStartGame() > 0) tap(610, 260);  // continue
        else tap(610, 155);                                 // start
    } else if (auto* select = find<SelectScene>(scene)) {
        // Between battles a player forges the sword he fights with while gold allows.
        if (!_shopped && profile->getGoldCoin() >= forgePrice(profile->getWeaponIndex())) {
            _shopped = true;
            tap(370, 45);  // the forge
            return;
        }
        // The newest open scene: where the campaign goes on.
        int sceneId = std::clamp(profile->getUnlockSceneID(), 0, SelectScene::kSceneCount - 1);
        if (KVButton* marker = select->getMarker(sceneId)) {
            engine::Vec2 p = marker->getPosition();
            tap(p.x, p.y);
        }
    } else if (find<SettingScene>(scene)) {
        tap(60, 430);
    } else if (find<HelpScene>(scene)) {
        tap(50, 440);
    } else if (auto* forge = find<WenponUpdata>(scene)) {
        int sword = std::clamp(profile->getWeaponIndex(), 0, 2);
        if (forge->getSelectedWeapon() != sword) tap(135, 355 - 100 * sword);  // the sword's tab
        else if (profile->getGoldCoin() >= forgePrice(sword)) tap(630, 217);  // one forge
        else tap(40, 438);                                                    // back
    } else if (find<RoleScene>(scene) || find<SkillsUpdata>(scene)) {
        tap(40, 438);  // back
    }
}
