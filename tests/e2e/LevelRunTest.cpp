// Level folders played by the executable: campaign levels written out with
// --export-level play exactly as the campaign's own, the example levels are played to
// their door by the bot, and a broken level is refused at --inspect and at play alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "e2e/KaelunRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using kaelun_run::kaelun;
using kaelun_run::report;

namespace {

// The campaign, in order: every level of every scene.
const std::vector<std::string> kCampaign = {
    "0-1",  "1-1",  "1-2",  "1-3",  "2-1",  "2-2",  "2-3",  "3-1",  "3-2",  "3-3",  "4-1",  "4-2",  "4-3",  "5-1",
    "5-2",  "5-3",  "6-1",  "6-2",  "6-3",  "7-1",  "7-2",  "7-3",  "8-1",  "9-1",  "9-2",  "9-3",  "10-1", "10-2",
    "10-3", "11-1", "11-2", "11-3", "12-1", "13-1", "13-2", "13-3", "14-1", "14-2", "14-3", "15-1"};
constexpr long kFrameLimit = 90000;
constexpr size_t kParallelRuns = 6;

// A level record whole, every key and value in a stable order (the keys sorted).
std::string flat(const nlohmann::json& record) { return record.dump(); }

std::string headless(const fs::path& dataDir, const fs::path& reportFile) {
    return "--headless --autoplay --seed 17 --data-dir '" + dataDir.string() + "' --report '" + reportFile.string() + "'";
}

// Plays the exported folder of `level` and the campaign level itself for as many frames,
// from fresh profiles with one seed; both first level records, whole, or why not.
struct Pair {
    std::string level;
    std::string problem;  // empty when both runs went through
    std::string exported, campaign;
    bool cleared = false;
};

Pair playBoth(const fs::path& root, const std::string& level) {
    Pair p{level, "", "", "", false};
    const fs::path dir = root / level;
    auto exported = kaelun("--export-level " + level + " '" + (dir / "level").string() + "'");
    if (exported.status != 0) return {level, "export: " + exported.output, "", "", false};
    auto custom = kaelun(headless(dir / "custom", dir / "custom.json") + " --frames " + std::to_string(kFrameLimit) +
                         " --level '" + (dir / "level").string() + "'");
    if (custom.status != 0) return {level, "custom run: " + custom.output, "", "", false};
    const nlohmann::json c = report(dir / "custom.json");
    const long frames = c.at("frames").get<long>();
    auto campaign = kaelun(headless(dir / "campaign", dir / "campaign.json") + " --frames " + std::to_string(frames) +
                           " --start " + level);
    if (campaign.status != 0) return {level, "campaign run: " + campaign.output, "", "", false};
    const nlohmann::json k = report(dir / "campaign.json");
    if (c.at("levels").empty() || k.at("levels").empty()) return {level, "a run has no level record", "", "", false};
    p.exported = flat(c.at("levels").front());
    p.campaign = flat(k.at("levels").front());
    p.cleared = c.at("levels").front().at("cleared").get<bool>();
    return p;
}

}  // namespace

TEST(LevelRun, EveryCampaignLevelExportedPlaysAsTheCampaignLevel) {
    testing_support::TempDir tmp;
    std::vector<Pair> results;
    for (size_t first = 0; first < kCampaign.size(); first += kParallelRuns) {
        std::vector<std::future<Pair>> runs;
        for (size_t i = first; i < std::min(kCampaign.size(), first + kParallelRuns); ++i)
            runs.push_back(std::async(std::launch::async, playBoth, tmp.path(), kCampaign[i]));
        for (auto& r : runs) results.push_back(r.get());
    }
    ASSERT_EQ(results.size(), 40u);
    for (const Pair& p : results) {
        SCOPED_TRACE(p.level);
        ASSERT_EQ(p.problem, "");
        // The bot cleared it, so the record holds the whole battle and the hero leaving it.
        EXPECT_TRUE(p.cleared);
        EXPECT_EQ(p.exported, p.campaign);
    }
}

TEST(LevelRun, ExampleLevelsArePlayedToTheirDoor) {
    for (const char* name : {"river-skirmish", "fortress-duel"}) {
        SCOPED_TRACE(name);
        testing_support::TempDir tmp;
        const fs::path folder = fs::path(KAELUN_EXAMPLES_DIR) / "levels" / name;
        auto inspect = kaelun("--inspect '" + folder.string() + "'");
        ASSERT_EQ(inspect.status, 0) << inspect.output;
        const nlohmann::json summary = nlohmann::json::parse(inspect.output);
        auto run = kaelun(headless(tmp.path() / "data", tmp.path() / "r.json") + " --frames 60000 --level '" +
                          folder.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        const nlohmann::json r = report(tmp.path() / "r.json");
        ASSERT_EQ(r.at("levels").size(), 1u);
        const nlohmann::json& level = r.at("levels").front();
        EXPECT_TRUE(level.at("cleared").get<bool>());
        EXPECT_EQ(level.at("kills").get<int>(), summary.at("enemies").get<int>());
        EXPECT_EQ(level.at("scene").get<int>(), summary.at("scene").get<int>());
        // Through the door, back on the stage select, where the bot's run ends.
        EXPECT_EQ(r.at("scenes").get<std::vector<std::string>>(), (std::vector<std::string>{"GameScene", "SelectScene"}));
    }
}

TEST(LevelRun, CustomProgressKeepsTheCampaignUnlocksButNotTheGold) {
    // Campaign 1-3 opens scene 2 when cleared; the same level as a folder must not.
    testing_support::TempDir tmp;
    ASSERT_EQ(kaelun("--export-level 1-3 '" + (tmp.path() / "level").string() + "'").status, 0);
    auto run = kaelun(headless(tmp.path() / "data", tmp.path() / "r.json") + " --frames 60000 --level '" +
                      (tmp.path() / "level").string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json r = report(tmp.path() / "r.json");
    ASSERT_FALSE(r.at("levels").empty());
    ASSERT_TRUE(r.at("levels").front().at("cleared").get<bool>());
    // As a fresh profile has them: scene 1 open, no scene played yet.
    const nlohmann::json& profile = r.at("profile");
    EXPECT_EQ(profile.at("unlockSceneId").get<int>(), 1);
    EXPECT_EQ(profile.at("lastSceneId").get<int>(), 0);
    const double gained = r.at("levels").front().at("gold_gained").get<double>();
    ASSERT_GT(gained, 0);
    EXPECT_EQ(profile.at("itemid_currency_goldcoin").get<double>(), 500 + gained);
}

TEST(LevelRun, ABrokenLevelIsRefusedAtInspectAndAtPlayWithTheSameProblems) {
    testing_support::TempDir tmp;
    const fs::path level = tmp.path() / "broken";
    fs::copy(fs::path(KAELUN_EXAMPLES_DIR) / "levels" / "river-skirmish", level);
    std::string text = kaelun_run::slurp(level / "level.tmx");
    text.replace(text.find("type=\"sishi\""), 12, "type=\"goblin\"");
    text.replace(text.find("source=\"river-road.tsx\""), 23, "source=\"../../etc/passwd\"");
    std::ofstream(level / "level.tmx", std::ios::trunc) << text;

    auto inspect = kaelun("--inspect '" + level.string() + "'");
    auto play = kaelun(headless(tmp.path() / "data", tmp.path() / "r.json") + " --level '" + level.string() + "'");
    for (const auto* run : {&inspect, &play}) {
        EXPECT_EQ(run->status, 1);
        EXPECT_NE(run->output.find("level.tmx:11: tileset \"../../etc/passwd\" lies outside the level folder"),
                  std::string::npos) << run->output;
        EXPECT_NE(run->output.find(": object 6: unknown enemy kind \"goblin\""), std::string::npos) << run->output;
        EXPECT_NE(run->output.find("has 2 problems and cannot be played"), std::string::npos) << run->output;
    }
    // Refused before anything ran: no battle, no report.
    EXPECT_FALSE(fs::exists(tmp.path() / "r.json"));
}

TEST(LevelRun, ARecordedCustomLevelReplaysFromItsRecordingAlone) {
    testing_support::TempDir tmp;
    const fs::path folder = fs::path(KAELUN_EXAMPLES_DIR) / "levels" / "river-skirmish";
    auto played = kaelun(headless(tmp.path() / "a", tmp.path() / "a.json") + " --frames 60000 --level '" +
                         folder.string() + "' --record '" + (tmp.path() / "rec.txt").string() + "'");
    ASSERT_EQ(played.status, 0) << played.output;
    // Only the recording: it names the level folder, the bot and the seed itself.
    auto replayed = kaelun("--headless --data-dir '" + (tmp.path() / "b").string() + "' --script '" +
                           (tmp.path() / "rec.txt").string() + "' --report '" + (tmp.path() / "b.json").string() + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    ASSERT_EQ(report(tmp.path() / "b.json").at("levels").size(), 1u);
    EXPECT_EQ(kaelun_run::gameplayOf(tmp.path() / "b.json"), kaelun_run::gameplayOf(tmp.path() / "a.json"));
}

TEST(LevelRun, AnExportedLevelResavedByTiledPlaysTheSame) {
    // Tiled rewrites the whole map (properties, object layer, layers) in its own way; the
    // game must read back the same level from what it wrote.
    testing_support::TempDir tmp;
    const fs::path ours = tmp.path() / "ours";
    const fs::path tiled = tmp.path() / "tiled";
    ASSERT_EQ(kaelun("--export-level 9-3 '" + ours.string() + "'").status, 0);
    fs::copy(ours, tiled);
    // Saved beside itself: Tiled names the tilesets relative to where it writes.
    auto saved = kaelun_run::shell("cd '" + tiled.string() +
                                   "' && QT_QPA_PLATFORM=offscreen tiled --export-map tmx level.tmx resaved.tmx");
    ASSERT_EQ(saved.status, 0) << "Tiled (Debian's tiled, from scripts/deps.sh) could not save the map: " << saved.output;
    fs::rename(tiled / "resaved.tmx", tiled / "level.tmx");
    ASSERT_NE(kaelun_run::slurp(tiled / "level.tmx"), kaelun_run::slurp(ours / "level.tmx")) << "Tiled wrote it its own way";
    auto a = kaelun("--inspect '" + ours.string() + "'");
    auto b = kaelun("--inspect '" + tiled.string() + "'");
    ASSERT_EQ(b.status, 0) << b.output;
    EXPECT_EQ(a.output, b.output);
    std::string records[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path level = i == 0 ? ours : tiled;
        const fs::path out = tmp.path() / ("r" + std::to_string(i) + ".json");
        auto run = kaelun(headless(tmp.path() / ("d" + std::to_string(i)), out) + " --frames 90000 --level '" +
                          level.string() + "'");
        ASSERT_EQ(run.status, 0) << run.output;
        records[i] = flat(report(out).at("levels").at(0));
    }
    EXPECT_EQ(records[0], records[1]);
}
