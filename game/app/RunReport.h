#pragma once
// What a run of the game did, for the --report JSON: the screens shown, one record per
// battle played, every purchase, and whether the game was completed. The battle and the
// upgrade screens feed it as they go.

#include <array>
#include <string>
#include <vector>

class Player;

// The skills a player casts from the HUD, in the order of the report's counts.
enum class ReportSkill { Fireball, BlackFlame, Guardian };

// The hero as he left a cleared level: what a designer weighs the next level against.
struct HeroOnLeaving {
    int level = 0;
    float maxHealth = 0.f;
    float blowDamage = 0.f;  // one normal blow of the sword he carries
    int gold = 0;            // the player's gold held
    int sword = 0;
    int swordLevel = 0;
    std::array<int, 3> skillLevels{};  // fireball, black flame, guardian form
};

struct LevelRecord {
    int scene = 0;
    int level = 0;
    bool cleared = false;
    long frames = 0;
    int kills = 0;
    float heroDamageTaken = 0.f;
    int knockouts = 0;
    int goldGained = 0;
    int riceUsed = 0;
    int stonesUsed = 0;
    std::array<int, 3> skillsCast{};  // by ReportSkill
    bool heroNoted = false;           // `hero` holds figures (the level was cleared)
    HeroOnLeaving hero;
};

// One upgrade bought: a forge attempt or a skill level.
struct PurchaseRecord {
    int afterLevels = 0;  // battles played before it (index into the level records)
    std::string item;     // the item id of the sword or skill
    int price = 0;
    int levelAfter = 0;   // the item's upgrade level once bought (a failed forge leaves it)
};

class RunReport {
public:
    static RunReport& shared();

    void recordScene(const std::string& name) { _scenes.push_back(name); }
    void beginLevel(int scene, int level);
    // Closes the level being played (if any) as cleared or not; with the hero, notes
    // how he left it.
    void endLevel(bool cleared, const Player* hero = nullptr);
    void noteFrame();
    void noteKill();
    void noteHeroDamage(float amount);
    void noteKnockout();
    void noteGold(int amount);
    void noteRiceUsed(int n);
    void noteStonesUsed(int n);
    void noteSkillCast(ReportSkill skill);
    void notePurchase(const std::string& item, int price, int levelAfter);
    void setGameCompleted() { _gameCompleted = true; }

    const std::vector<std::string>& scenes() const { return _scenes; }
    const std::vector<LevelRecord>& levels() const { return _levels; }
    const std::vector<PurchaseRecord>& purchases() const { return _purchases; }
    bool gameCompleted() const { return _gameCompleted; }
    bool inLevel() const { return _open; }
    void reset();

private:
    std::vector<std::string> _scenes;
    std::vector<LevelRecord> _levels;
    std::vector<PurchaseRecord> _purchases;
    bool _open = false;
    bool _gameCompleted = false;
};
