#include "app/RunReport.h"

RunReport& RunReport::shared() {
    static RunReport report;
    return report;
}

void RunReport::beginLevel(int scene, int level) {
    endLevel(false);
    LevelRecord r;
    r.scene = scene;
    r.level = level;
    _levels.push_back(r);
    _open = true;
}

void RunReport::endLevel(bool cleared) {
    if (!_open) return;
    _levels.back().cleared = cleared;
    _open = false;
}

void RunReport::noteFrame() {
    if (_open) ++_levels.back().frames;
}

void RunReport::noteKill() {
    if (_open) ++_levels.back().kills;
}

void RunReport::noteHeroDamage(float amount) {
    if (_open && amount > 0.f) _levels.back().heroDamageTaken += amount;
}

void RunReport::noteKnockout() {
    if (_open) ++_levels.back().knockouts;
}

void RunReport::noteGold(int amount) {
    if (_open && amount > 0) _levels.back().goldGained += amount;
}

void RunReport::reset() {
    _scenes.clear();
    _levels.clear();
    _open = false;
    _gameCompleted = false;
}
