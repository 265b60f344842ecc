#pragma once
// The built-in player of --autoplay: in battle it walks to the nearest enemy, fights
// with the combo, uses the skills and the guardian form when they pay off, reads the
// stories and leaves through the door; on the other screens it taps what a player
// would to reach the next battle. With --campaign it plays on until the game is
// completed, printing one line per level.

#include <string>

namespace engine {
class Scene;
}
class GameLayer;
class GameScene;

class AutoPlayer {
public:
    explicit AutoPlayer(bool campaign);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

private:
    void tick(float dt);
    void playBattle(GameScene* scene);
    void fight(GameLayer* game);
    void playScreen(engine::Scene* scene);
    void tap(float x, float y);
    void reportLevels();
    static int forgePrice(int sword);

    bool _campaign;
    long _frame = 0;
    long _lastTapFrame = -1000;
    long _lastAttackFrame = -1000;
    long _completedFrame = -1;
    size_t _levelsReported = 0;
    bool _walking = false;
    bool _shopped = false;  // visited the forge since the last battle
};
