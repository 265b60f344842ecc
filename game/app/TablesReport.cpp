/*
 * Works out per-level enemy strength from the constant tables and writes it with the sword and
 * skill tables as JSON. For each level, enemiesOf folds the spawn entries into totals and maxima,
 * and writeLevels divides the totals into means. The figures come from the tables alone, so what
 * happened in the run does not alter them. writeTablesJson supplies the enclosing object that the
 * three section writers need.
 */
#include "app/TablesReport.h"

#include <algorithm>

#include "data/ParamManager.h"
#include "engine/core/Json.h"

namespace {

// The enemies of one level as they stand on the field: health and damage scaled.
struct LevelEnemies {
    int count = 0;
    float hpTotal = 0.f;  // every life counts: a kind that rises again is fought again
    // The toughest single enemy, its lives counted in as in the total.
    float hpMax = 0.f;
    float damageTotal = 0.f;
    float damageMax = 0.f;
};

// Takes an index into the level table, from 0 to getLevelCount() - 1, and looks up one spawn entry
// per enemy. Two enemies of 300 and 100 health give a total of 400 and a maximum of 300.
LevelEnemies enemiesOf(int levelIndex) {
    const _GameLevel& level = g_gameLevleInfo[static_cast<size_t>(levelIndex)];
    const bool tutorial = level.scene == 0;
    const int first = ParamManager::getEnemyStartPos(level.scene, level.level);
    LevelEnemies e;
    for (int i = 0; i < level.enemyNum; ++i) {
        // Scene 0 has a spawn table of its own, read from 0; the other levels read a consecutive
        // run that starts at first.
        const _EnemyConfig* c = tutorial ? ParamManager::getGuideEnemyConfig(i) : ParamManager::getEnemyConfig(first + i);
        const _EnemyParam* kind = ParamManager::getEnemyBase(c->type);
        // Base health 100, factor 1.5 and 2 lives give 300. A kind with 0 lives in the table still
        // counts as one life.
        const float hp = kind->hp * c->hpFactor * static_cast<float>(std::max(1, kind->lives));
        const float damage = kind->damage * c->damageFactor;
        ++e.count;
        e.hpTotal += hp;
        e.hpMax = std::max(e.hpMax, hp);
        e.damageTotal += damage;
        e.damageMax = std::max(e.damageMax, damage);
    }
    return e;
}

void writeLevels(engine::JsonWriter& w) {
    w.key("levels").beginArray();
    for (int i = 0; i < ParamManager::getLevelCount(); ++i) {
        const _GameLevel& level = g_gameLevleInfo[static_cast<size_t>(i)];
        const LevelEnemies e = enemiesOf(i);
        // Dividing by at least 1 gives a level without enemies means of 0 instead of 0/0, which is
        // not a number.
        const float n = static_cast<float>(std::max(1, e.count));
        w.beginObject()
            .key("scene").value(level.scene)
            .key("level").value(level.level)
            .key("enemies").value(e.count)
            .key("enemy_hp_total").value(e.hpTotal)
            .key("enemy_hp_mean").value(e.hpTotal / n)
            .key("enemy_hp_max").value(e.hpMax)
            .key("enemy_damage_mean").value(e.damageTotal / n)
            .key("enemy_damage_max").value(e.damageMax)
            .endObject();
    }
    w.endArray();
}

void writeSwords(engine::JsonWriter& w) {
    w.key("swords").beginArray();
    for (int i = 0; i < kWenponCount; ++i) {
        const _WenponInfo* s = ParamManager::getWenponBaseInfo(i);
        w.beginObject()
            .key("id").value(s->id)
            .key("price").value(s->price)
            .key("attack").value(s->attack)
            .key("attack_grow").value(s->attackGrow)
            .key("success_rate").value(s->successRate)
            .key("min_success_rate").value(s->minSuccessRate)
            .key("success_rate_step").value(s->successRateStep)
            .endObject();
    }
    w.endArray();
}

void writeSkills(engine::JsonWriter& w) {
    w.key("skills").beginArray();
    for (int type = 1; type <= 3; ++type) {
        // The level 1 entry tells how many levels the type has, so every type from 1 to 3 must
        // have one. Levels count from 1, and maxLevel itself is included.
        const int maxLevel = ParamManager::getSkillInfoByTypeAndLever(type, 1)->maxLevel;
        w.beginObject().key("type").value(type).key("levels").beginArray();
        for (int level = 1; level <= maxLevel; ++level) {
            const _SkillInfo* s = ParamManager::getSkillInfoByTypeAndLever(type, level);
            w.beginObject().key("level").value(s->level).key("price").value(s->price).key("damage").value(s->damage).endObject();
        }
        w.endArray().endObject();
    }
    w.endArray();
}

}  // namespace

void writeTablesJson(engine::JsonWriter& w) {
    w.beginObject();
    writeLevels(w);
    writeSwords(w);
    writeSkills(w);
    w.endObject();
}
