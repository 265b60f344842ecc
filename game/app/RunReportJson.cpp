/*
 * Gathers the frame statistics, the shared RunReport, the tables and the profile into one JSON
 * string through a single JsonWriter. Output follows the order of the calls, so each object or
 * array must be closed before the next key of the one around it. The seed and the peak memory come
 * from the caller.
 */
#include "app/RunReportJson.h"

#include "app/Language.h"
#include "app/ProfileReport.h"
#include "app/RunReport.h"
#include "app/TablesReport.h"
#include "engine/core/Json.h"
#include "engine/platform/Application.h"

namespace {

// Adds a member to the level object that is still open, so it has to run before that object's
// endObject().
void writeHeroOnLeaving(engine::JsonWriter& w, const HeroOnLeaving& h) {
    w.key("hero_on_leaving").beginObject()
        .key("level").value(h.level)
        .key("max_health").value(h.maxHealth)
        .key("blow_damage").value(h.blowDamage)
        .key("gold").value(h.gold)
        .key("sword").value(h.sword)
        .key("sword_level").value(h.swordLevel)
        .key("skill_levels").beginArray();
    for (int level : h.skillLevels) w.value(level);
    w.endArray().endObject();
}

}  // namespace

std::string runReportJson(long long seed, double peakRssMb) {
    const auto& stats = engine::lastRunFrameStats();
    const auto& report = RunReport::shared();
    engine::JsonWriter w;
    w.beginObject();
    w.key("frames").value(static_cast<long long>(stats.frames));
    w.key("seed").value(seed);
    w.key("scenes").beginArray();
    for (const auto& s : report.scenes()) w.value(s);
    w.endArray();
    w.key("levels").beginArray();
    for (const auto& l : report.levels()) {
        // The skills_cast indexes 0, 1 and 2 follow the order of ReportSkill; reordering that enum
        // would put counts under the wrong names.
        w.beginObject()
            .key("scene").value(l.scene)
            .key("level").value(l.level)
            .key("cleared").value(l.cleared)
            .key("frames").value(l.frames)
            .key("kills").value(l.kills)
            .key("hero_damage_taken").value(l.heroDamageTaken)
            .key("knockouts").value(l.knockouts)
            .key("gold_gained").value(l.goldGained)
            .key("rice_used").value(l.riceUsed)
            .key("stones_used").value(l.stonesUsed)
            .key("skills_cast").beginObject()
                .key("fireball").value(l.skillsCast[0])
                .key("black_flame").value(l.skillsCast[1])
                .key("guardian").value(l.skillsCast[2])
                .endObject();
        // The key is left out for a level without hero figures, so a reader cannot take the zero
        // defaults for real ones.
        if (l.heroNoted) writeHeroOnLeaving(w, l.hero);
        w.endObject();
    }
    w.endArray();
    w.key("purchases").beginArray();
    for (const auto& p : report.purchases()) {
        // An after_levels of 2 places the purchase after levels[1] and before levels[2].
        w.beginObject()
            .key("after_levels").value(p.afterLevels)
            .key("item").value(p.item)
            .key("price").value(p.price)
            .key("level_after").value(p.levelAfter)
            .endObject();
    }
    w.endArray();
    // The key stands alone because the next call writes its value; nothing may be written between
    // the two.
    w.key("tables");
    writeTablesJson(w);
    w.key("profile");
    writeProfileJson(w);
    w.key("frame_ms").beginObject()
        .key("update_p50").value(stats.updateP50())
        .key("update_p99").value(stats.updateP99())
        .key("render_p50").value(stats.renderP50())
        .key("render_p99").value(stats.renderP99())
        .endObject();
    w.key("peak_rss_mb").value(peakRssMb);
    w.key("game_completed").value(report.gameCompleted());
    w.key("language").value(language::current());
    w.endObject();
    return w.str();
}

