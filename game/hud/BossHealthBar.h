#pragma once
// The boss's health across the top of the screen. While a boss kind stands on the
// battlefield, a bar with its name shows the health the fight itself uses (the boss's
// current over its full health); when no boss is left standing, the bar is hidden.

#include <string>

#include "engine/core/Node.h"

namespace engine {
class LabelTTF;
}
class Enemy;
class GameLayer;
class KVHealthBar;

class BossHealthBar : public engine::Node {
public:
    static BossHealthBar* create(GameLayer* game);
    bool init(GameLayer* game);

    // Reads the field every frame, paused or not (a paused fight changes no health).
    void update(float dt) override;

    // The string key of a boss kind's name ("boss_" and the kind's name), or empty for a
    // kind that is no boss.
    static std::string bossNameKey(int enemyType);
    // What the bar shows now: the percent and the boss kind, -1 while hidden.
    int getPercent() const { return percent; }
    int getShownKind() const { return shownKind; }

private:
    Enemy* findBoss() const;
    void show(const Enemy* boss);

    GameLayer* theGame = nullptr;  // not owned: the battle scene outlives the HUD's children
    KVHealthBar* bar = nullptr;
    engine::LabelTTF* nameLabel = nullptr;
    int percent = 0;
    int shownKind = -1;
};
