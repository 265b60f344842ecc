#pragma once
// The built-in player of --autoplay: in battle it walks to the nearest enemy, fights
// with the combo, uses the skills and the guardian form when they pay off, reads the
// stories and leaves through the door; on the other screens it taps what a player
// would to reach the next battle. With --campaign it plays on until the game is
// completed, printing one line per level.
//
// In battle it plays only as a person could: through the HUD's own controls (the stick,
// the buttons, whose cool-downs and locks apply alike), aiming only for places the hero
// can stand on. At the human pace it also reacts late, taps at most a few times a second
// and aims roughly; its draws come from the game's one random source, so seeded runs
// still repeat.

#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Scene;
}
class GameLayer;
class GameScene;
class HudLayer;
class Enemy;
class KVButton;
class KVSkillButton;
class Player;

enum class BotPace { Perfect, Human };

class AutoPlayer {
public:
    explicit AutoPlayer(bool campaign, BotPace pace = BotPace::Perfect);
    ~AutoPlayer();
    // Ends the run once the first battle has been left.
    void endRunAfterLevel() { _endAfterLevel = true; }
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

private:
    void tick(float dt);
    void playBattle(GameScene* scene);
    void fight(GameLayer* game, HudLayer* hud);
    bool useSkills(HudLayer* hud, Player* hero, int near);
    void fightTarget(GameLayer* game, HudLayer* hud, const Enemy* target);
    void walkTowards(GameLayer* game, HudLayer* hud, engine::Vec2 goal);
    void walk(HudLayer* hud, engine::Vec2 direction);
    void stopWalking();
    bool looks();
    bool mayPress() const;
    bool press(KVButton* button);
    bool cast(KVSkillButton* skill);
    void playScreen(engine::Scene* scene);
    void tap(float x, float y);
    void reportLevels();
    static int forgePrice(int sword);

    bool _campaign;
    bool _endAfterLevel = false;
    BotPace _pace;
    long _frame = 0;
    long _lastTapFrame = -1000;
    long _lastPressFrame = -1000;  // the last battle control pressed
    long _nextLookFrame = 0;       // at the human pace: when the bot takes in the field again
    engine::Vec2 _aim;             // at the human pace: how far off its aim is this time
    long _completedFrame = -1;
    size_t _levelsReported = 0;
    bool _walking = false;         // its thumb is on the stick, at _thumbAt
    engine::Vec2 _thumbAt;
    bool _shopped = false;  // visited the forge since the last battle
};
