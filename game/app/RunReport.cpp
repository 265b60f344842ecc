/*
 * Keeps the tally behind the run report in one shared object. beginLevel appends a record and
 * opens it, the note calls for frames, kills, damage and the like add to that last record, and
 * endLevel stamps the result and shuts it. While no level is open those notes are dropped
 * silently; scenes and purchases are kept at any time.
 */
#include "app/RunReport.h"

#include "actors/Player.h"
#include "data/GameData.h"
#include "engine/storage/Inventory.h"
#include "profile/UserDataManager.h"

namespace {
HeroOnLeaving figuresOf(const Player& hero) {
    UserDataManager* profile = UserDataManager::sharedUserDataManager();
    HeroOnLeaving h;
    h.level = hero.getExpLevel();
    h.maxHealth = hero.getInitHP();
    h.blowDamage = hero.getDamageNormal(0);
    h.gold = profile->getGoldCoin();
    h.sword = hero.getWeaponIndex();
    // An index outside the sword table leaves swordLevel at 0 and the item array unread.
    if (h.sword >= 0 && h.sword < kWenponCount)
        h.swordLevel = engine::Inventory::shared().getItemBalance(kSwordLevelItems[h.sword]);
    h.skillLevels = {profile->getItemEmberorbUpdata(), profile->getItemSolbrandUpdata(), profile->getItemAegorUpdata()};
    return h;
}
}  // namespace

RunReport& RunReport::shared() {
    static RunReport report;
    return report;
}

void RunReport::beginLevel(int scene, int level) {
    // Closes a battle still open as not cleared, without hero figures, so at most the last record
    // is ever open.
    endLevel(false);
    LevelRecord r;
    r.scene = scene;
    r.level = level;
    _levels.push_back(r);
    _open = true;
}

void RunReport::endLevel(bool cleared, const Player* hero) {
    // A second close does nothing, so the first result stands.
    if (!_open) return;
    _levels.back().cleared = cleared;
    if (hero) {
        _levels.back().hero = figuresOf(*hero);
        _levels.back().heroNoted = true;
    }
    _open = false;
}

void RunReport::noteFrame() {
    if (_open) ++_levels.back().frames;
}

void RunReport::noteKill() {
    if (_open) ++_levels.back().kills;
}

void RunReport::noteHeroDamage(float amount) {
    // Zero and negative amounts are ignored, so the total never falls.
    if (_open && amount > 0.f) _levels.back().heroDamageTaken += amount;
}

void RunReport::noteKnockout() {
    if (_open) ++_levels.back().knockouts;
}

void RunReport::noteGold(int amount) {
    if (_open && amount > 0) _levels.back().goldGained += amount;
}

void RunReport::noteRiceUsed(int n) {
    if (_open && n > 0) _levels.back().riceUsed += n;
}

void RunReport::noteStonesUsed(int n) {
    if (_open && n > 0) _levels.back().stonesUsed += n;
}

void RunReport::noteSkillCast(ReportSkill skill) {
    if (_open) ++_levels.back().skillsCast[static_cast<size_t>(skill)];
}

void RunReport::notePurchase(const std::string& item, int price, int levelAfter) {
    // The count includes a battle still open: during the third battle it is 3.
    _purchases.push_back({static_cast<int>(_levels.size()), item, price, levelAfter});
}

void RunReport::reset() {
    _scenes.clear();
    _levels.clear();
    _purchases.clear();
    _open = false;
    _gameCompleted = false;
}
