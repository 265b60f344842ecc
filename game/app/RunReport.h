#pragma once
// What a run of the game did, for the --report JSON: the screens shown, one record per
// battle played, and whether the game was completed. The battle feeds it as it goes.

#include <string>
#include <vector>

struct LevelRecord {
    int scene = 0;
    int level = 0;
    bool cleared = false;
    long frames = 0;
    int kills = 0;
    float heroDamageTaken = 0.f;
    int knockouts = 0;
    int goldGained = 0;
};

class RunReport {
public:
    static RunReport& shared();

    void recordScene(const std::string& name) { _scenes.push_back(name); }
    void beginLevel(int scene, int level);
    // Closes the level being played (if any) as cleared or not.
    void endLevel(bool cleared);
    void noteFrame();
    void noteKill();
    void noteHeroDamage(float amount);
    void noteKnockout();
    void noteGold(int amount);
    void setGameCompleted() { _gameCompleted = true; }

    const std::vector<std::string>& scenes() const { return _scenes; }
    const std::vector<LevelRecord>& levels() const { return _levels; }
    bool gameCompleted() const { return _gameCompleted; }
    bool inLevel() const { return _open; }
    void reset();

private:
    std::vector<std::string> _scenes;
    std::vector<LevelRecord> _levels;
    bool _open = false;
    bool _gameCompleted = false;
};
