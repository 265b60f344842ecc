// Runs the kaelun executable headless the way CI and players do, and reads its report.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KaelunRun.h"
#include "support/DeepXml.h"
#include "support/TempDir.h"

using namespace kaelun_run;

// Exit status 0 stands for an answered request and 2 for a command line that was refused; the
// refusal has to name the option at fault.
TEST(KaelunRunTest, HelpVersionAndBadOptions) {
    EXPECT_EQ(kaelun("--help").status, 0);
    RunResult v = kaelun("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_NE(v.output.find("kaelun "), std::string::npos);
    RunResult bad = kaelun("--frames zero");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--frames"), std::string::npos);
    // Values that parse as text but cannot be used: empty paths, a level that does not exist, and
    // a screenshot at frame 6 of a run that stops after 5.
    for (const char* args : {"--inspect ''", "--headless --frames 5 --data-dir ''", "--headless --start 1-99",
                             "--headless --frames 5 --screenshot 6:never.png"}) {
        RunResult r = kaelun(args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        // The first newline has to be the last character, so a message of 40 characters has it at
        // index 39 and no second line can follow.
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << args << ": one line: " << r.output;
    }
}

TEST(KaelunRunTest, FirstRunGoldIsGrantedOnceAcrossTwoLaunches) {
    testing_support::TempDir dir;
    // Both launches share one data directory, so the second reads the profile the first one saved.
    // A balance of 1000 there would mean the gold was granted again.
    for (int launch = 0; launch < 2; ++launch) {
        RunResult r = kaelun("--headless --frames 30 --data-dir '" + dir.path().string() + "' --report '" +
                       (dir / "r.json").string() + "'");
        // Stops the test here on failure, because report() throws when the file is absent or is
        // not valid JSON.
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json profile = report(dir / "r.json").at("profile");
        EXPECT_EQ(profile.at("itemid_currency_goldcoin").get<int>(), 500) << "launch " << launch;
        EXPECT_FALSE(profile.at("firstrun").get<bool>());
    }
}

// Seed 1 left the hero at the map's left edge beside the last enemy, each aiming for a
// spot off the map: the level never ended.
TEST(KaelunRunTest, TheBotClearsTheFirstLevelAndLeavesThroughTheDoor) {
    for (int seed : {5, 1}) {
        // A new directory for each seed, so the second run does not start from the first one's
        // progress.
        testing_support::TempDir dir;
        RunResult r = kaelun("--headless --start 1-1 --autoplay --seed " + std::to_string(seed) +
                             " --frames 6000 --data-dir '" + dir.path().string() + "' --report '" +
                             (dir / "r.json").string() + "' --screenshot 600:'" + (dir / "shot.png").string() + "'");
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json rep = report(dir / "r.json");
        // Has to be an assertion that stops the test: entry 1 is read below, and it exists only if
        // the bot went on to another level.
        ASSERT_GE(rep.at("levels").size(), 2u) << "seed " << seed << ": " << r.output;
        const nlohmann::json& first = rep.at("levels").at(0);
        EXPECT_EQ(first.at("scene").get<int>(), 1);
        EXPECT_EQ(first.at("level").get<int>(), 1);
        EXPECT_TRUE(first.at("cleared").get<bool>()) << "seed " << seed;
        EXPECT_EQ(first.at("kills").get<int>(), 10);  // every enemy of 1-1
        EXPECT_EQ(rep.at("levels").at(1).at("level").get<int>(), 2);  // the door led to the next level
        EXPECT_EQ(rep.at("profile").at("hasStartGame").get<int>(), 1);
        std::string png = slurp(dir / "shot.png");
        // A PNG file opens with an eight-byte signature whose second to fourth bytes spell the
        // format's name. The size check comes first because substr throws when its start lies past
        // the end.
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
    }
}

TEST(KaelunRunTest, SameSeedSameRun) {
    // Two fresh directories give both runs the same empty starting profile, leaving the seed to
    // decide the outcome.
    testing_support::TempDir a, b;
    for (auto* dir : {&a, &b}) {
        RunResult r = kaelun("--headless --start 2-1 --autoplay --seed 11 --frames 2400 --data-dir '" +
                       dir->path().string() + "' --report '" + (*dir / "r.json").string() + "'");
        ASSERT_EQ(r.status, 0) << r.output;
    }
    // Compares the summary built by gameplayOf, not the raw files, since a report also holds
    // values that vary with the machine.
    EXPECT_EQ(gameplayOf(a / "r.json"), gameplayOf(b / "r.json"));
}

// The calmer screen and the sound levels change what is seen and heard, never the
// fight: with flashing reduced, no shake, no rumble and quiet levels the same seed plays
// the same battle, blow for blow.
TEST(KaelunRunTest, TheComfortOptionsLeaveTheFightAsItWas) {
    testing_support::TempDir plain, calm;
    // An ofstream does not create directories, so the path must exist before settings.xml is
    // opened. The call accepts a directory that is already there.
    std::filesystem::create_directories(calm.path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // game starts and reads the file.
    std::ofstream(calm / "settings.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
           "<key>reduceflashing</key><true/><key>screenshake</key><false/><key>rumble</key><false/>\n"
           "<key>musicvolume</key><integer>20</integer><key>soundvolume</key><integer>0</integer>\n"
           "</dict></plist>\n";
    for (auto* dir : {&plain, &calm}) {
        RunResult r = kaelun("--headless --start 2-1 --autoplay --seed 11 --frames 2400 --data-dir '" +
                             dir->path().string() + "' --report '" + (*dir / "r.json").string() + "'");
        ASSERT_EQ(r.status, 0) << r.output;
    }
    EXPECT_EQ(gameplayOf(plain / "r.json"), gameplayOf(calm / "r.json"));
    EXPECT_NE(slurp(calm / "settings.xml").find("reduceflashing"), std::string::npos) << "the options stay as set";
}

TEST(KaelunRunTest, InspectorSummarisesDataFilesAndNamesBrokenOnes) {
    RunResult ok = kaelun(std::string("--inspect '") + KAELUN_ASSETS_DIR + "/armature/gold.xml'");
    ASSERT_EQ(ok.status, 0) << ok.output;
    // The output includes stderr, so parsing all of it also proves that nothing but the JSON was
    // printed.
    const nlohmann::json j = nlohmann::json::parse(ok.output);
    ASSERT_TRUE(j.at("armatures").is_array());
    EXPECT_FALSE(j.at("armatures").empty());

    testing_support::TempDir dir;
    // The text breaks off inside an attribute, so no XML parser can accept it as a complete
    // document.
    std::ofstream(dir / "broken.xml") << "<skeleton name=\"x\"><armature name=\"x\"><bone name=";
    RunResult bad = kaelun("--inspect '" + (dir / "broken.xml").string() + "'");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.output.find("broken.xml"), std::string::npos) << bad.output;
    EXPECT_EQ(bad.output.find('\n'), bad.output.size() - 1) << "one line: " << bad.output;
}

TEST(KaelunRunTest, MissingAssetsOrUnusableDataDirectoryFailWithOneLine) {
    testing_support::TempDir dir;
    RunResult noAssets = kaelun("--headless --frames 5 --assets '" + (dir / "nowhere").string() + "'");
    EXPECT_NE(noAssets.status, 0);
    EXPECT_NE(noAssets.output.find("strings.xml"), std::string::npos) << noAssets.output;

    std::ofstream(dir / "file") << "not a directory";
    // The parent of this path is a regular file, so the directory cannot be created whatever
    // permissions the user running the test has.
    RunResult badData = kaelun("--headless --frames 5 --data-dir '" + (dir / "file" / "sub").string() + "'");
    EXPECT_NE(badData.status, 0);
    EXPECT_NE(badData.output.find("file"), std::string::npos) << badData.output;
}

namespace {

// One game process with its settings, its private data directory and its outcome. The pipe is open
// only inside playCampaigns, and the status stays -1 if the process could not be started or did
// not exit normally.
struct CampaignRun {
    std::string pace;
    int seed = 0;
    testing_support::TempDir dir;
    FILE* pipe = nullptr;
    RunResult result;
};

// Starts every run at once (they are separate processes) and waits for all of them.
void playCampaigns(std::vector<std::unique_ptr<CampaignRun>>& runs) {
    // This loop only starts the processes. Reading here as well would wait for each campaign to
    // finish before the next one began.
    for (auto& run : runs) {
        std::string cmd = std::string("'") + KAELUN_BINARY + "' --headless --campaign --bot-pace " + run->pace +
                          " --seed " + std::to_string(run->seed) + " --frames 1200000 --data-dir '" +
                          run->dir.path().string() + "' --report '" + (run->dir / "r.json").string() + "' 2>&1";
        run->pipe = popen(cmd.c_str(), "r");
    }
    // Collects the runs in order. A process whose turn has not come can write until its pipe is
    // full and then waits, so its output is kept.
    for (auto& run : runs) {
        if (!run->pipe) continue;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, run->pipe)) > 0) run->result.output.append(buf, n);
        // Called only after the end of the output, since closing the pipe earlier could stop a
        // game that is still writing. The returned value holds an exit code only after a normal
        // exit; a run ended by a signal gets -1.
        int raw = pclose(run->pipe);
        run->result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
}

// Adds up one numeric field over the played levels. An empty list gives 0, and an entry without
// the field throws, so a missing value cannot pass as zero.
double sumOf(const nlohmann::json& levels, const char* field) {
    double total = 0;
    for (const auto& l : levels) total += l.at(field).get<double>();
    return total;
}

}  // namespace

// The whole game from a fresh profile: opening, menus, the tutorial battle, the guided
// upgrades, all forty levels with their bosses and stories, and the game-completed box,
// for seeds that once kept the bot in one level for ever (110, 112, 118 at 3-2) and at
// both paces. The report's economy adds up: the gold found minus every purchase is what
// the player holds at the end.
TEST(KaelunRunTest, TheCampaignCanBePlayedToTheEndWhateverTheSeedAndPace) {
    std::vector<std::unique_ptr<CampaignRun>> runs;
    for (int seed : {7, 110, 112, 118}) {
        for (const char* pace : {"perfect", "human"}) {
            // Leaves six runs: both paces for seeds 7 and 110, and the perfect pace alone for 112
            // and 118. The perfect run comes first for each seed, which the frame comparison at
            // the end relies on.
            if (std::string(pace) == "human" && seed > 110) continue;
            auto run = std::make_unique<CampaignRun>();
            run->pace = pace;
            run->seed = seed;
            runs.push_back(std::move(run));
        }
    }
    playCampaigns(runs);
    std::map<int, double> perfectFrames;
    for (auto& run : runs) {
        SCOPED_TRACE(run->pace + " seed " + std::to_string(run->seed));
        ASSERT_EQ(run->result.status, 0) << run->result.output;
        const nlohmann::json rep = report(run->dir / "r.json");
        const nlohmann::json& profile = rep.at("profile");
        EXPECT_TRUE(rep.at("game_completed").get<bool>()) << run->result.output;
        // A set, because a level may be played more than once: two clears of 1-1 count as one, and
        // attempts that were not cleared are left out.
        std::set<std::string> cleared;
        for (const auto& l : rep.at("levels")) {
            if (!l.at("cleared").get<bool>()) continue;
            cleared.insert(std::to_string(l.at("scene").get<int>()) + "-" + std::to_string(l.at("level").get<int>()));
            EXPECT_GE(l.at("hero_on_leaving").at("level").get<int>(), 1);
            EXPECT_GT(l.at("hero_on_leaving").at("max_health").get<double>(), 0);
        }
        EXPECT_EQ(cleared.size(), 40u);  // the tutorial and the 39 story levels
        EXPECT_TRUE(profile.at("bGuideDone").get<bool>());
        EXPECT_EQ(profile.at("unlockSceneId").get<int>(), 15);
        EXPECT_NE(run->result.output.find("level 15-1 cleared"), std::string::npos);

        double spent = 0;
        for (const auto& p : rep.at("purchases")) spent += p.at("price").get<double>();
        const double firstRunGold = 500;
        const double gold = profile.at("itemid_currency_goldcoin").get<double>();
        // For example, 500 at the start plus 3000 found minus 2800 spent must leave 700. The exact
        // comparison works because whole amounts of this size are held exactly in a double.
        EXPECT_EQ(firstRunGold + sumOf(rep.at("levels"), "gold_gained") - spent, gold);
        // The gold carried out of the last level must equal the final balance, so nothing may be
        // bought or granted after it.
        EXPECT_EQ(rep.at("levels").back().at("hero_on_leaving").at("gold").get<double>(), gold);
        EXPECT_EQ(rep.at("tables").at("levels").size(), rep.at("levels").size());

        const double frames = sumOf(rep.at("levels"), "frames");
        // Stored under the seed, so that a human run is measured against the perfect run of the
        // same seed.
        if (run->pace == "perfect") perfectFrames[run->seed] = frames;
        else EXPECT_GT(frames, perfectFrames[run->seed]) << "a person is slower than the perfect bot";
    }
}

// A broken installation ends the run with a message naming the file, whichever file it is:
// one printable line, however deep, long or hostile the file.
TEST(KaelunRunTest, BrokenDataFilesEndTheRunNamingTheFile) {
    using testing_support::deepFontXml;
    using testing_support::deepGroupMap;
    // The file is relative to the asset root and is overwritten with the content. The args pick a
    // start that loads it, and says is a text the error must contain besides the file's name.
    struct Case { std::string file; std::string content; const char* args; const char* says; };
    // The intact map is the base for the edited cases, so that a single attribute is wrong and the
    // rest still parses.
    const std::string map = slurp(std::string(KAELUN_ASSETS_DIR) + "/maps/level1-1-1.tmx");
    // Changes the first match only, in its own copy of the text. The searched text must be
    // present: otherwise find returns npos and replace throws.
    auto edited = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // Terminal sequences that set the window title and clear the screen, followed by 100000
    // letters: a message quoting this value must both escape it and cut it short.
    const std::string hostile = "\x1b]0;owned\x07\x1b[2J" + std::string(100000, 'A');
    // Empty args start at the front end instead of in a level. In the expected text for the
    // hostile width the backslashes are doubled, so it matches the visible characters of an escape
    // and not the control byte.
    for (const Case& c : {Case{"maps/level1-1-1.tmx", "<map broken", "--start 1-1", "broken XML"},
                          Case{"fonts/strings.xml", "<plist><dict><key>x</key>", "", "strings.xml"},
                          Case{"armature/door.xml", "garbage", "--start 1-2", "door.xml"},
                          Case{"ui/gameui.plist", "", "--start 1-2", "gameui.plist"},
                          Case{"maps/level1-1-1.tmx", deepGroupMap(10000), "--start 1-1", "nested too deeply"},
                          Case{"fonts/vornak.fnt", deepFontXml(20000), "--start 1-1", "nested too deeply"},
                          Case{"maps/level1-1-1.tmx", edited(map, ".tsx\"", ".tsx/../../../../../../../etc/hostname\""),
                               "--start 1-1", "outside the asset root"},
                          Case{"maps/level1-1-1.tmx", edited(map, "width=\"100\"", "width=\"" + hostile + "\""),
                               "--start 1-1", "\\x1b]0;owned\\x07\\x1b[2J"},
                          Case{"guide/guideBg.png", "not a picture", "", "guideBg.png"}}) {
        testing_support::TempDir dir;
        // Each case damages its own full copy of the assets, so the originals stay intact and no
        // case sees another's broken file.
        std::filesystem::copy(KAELUN_ASSETS_DIR, dir / "assets", std::filesystem::copy_options::recursive);
        std::ofstream(dir / "assets" / c.file, std::ios::trunc) << c.content;
        RunResult r = kaelun(std::string("--headless --frames 3000 --autoplay ") + c.args + " --assets '" +
                             (dir / "assets").string() + "' --data-dir '" + (dir / "data").string() + "'");
        // Keeps failure messages readable, as the output under test may itself be very long.
        const std::string shown = r.output.substr(0, 400);
        EXPECT_NE(r.status, 0) << c.file << ": " << shown;
        EXPECT_NE(r.output.find(c.file), std::string::npos) << c.file << ": " << shown;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.file << ": " << shown;
        EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << c.file << ": no raw escape codes";
        std::istringstream lines(r.output);
        // Checks each line by itself, so a long value cannot hide in a message that names the
        // right file.
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 500u) << c.file << ": a line cut short";
    }
}

TEST(KaelunRunTest, AScreenshotAfterTheRunsEndIsSaidNotSkipped) {
    testing_support::TempDir dir;
    std::filesystem::copy(KAELUN_ASSETS_DIR, dir / "assets", std::filesystem::copy_options::recursive);
    // The broken map ends the run long before frame 600, so the requested picture can never be
    // taken.
    std::ofstream(dir / "assets/maps/level1-1-1.tmx", std::ios::trunc) << "<map broken";
    RunResult r = kaelun("--headless --start 1-1 --screenshot 600:'" + (dir / "late.png").string() + "' --assets '" +
                         (dir / "assets").string() + "' --data-dir '" + (dir / "data").string() + "'");
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("late.png: not written"), std::string::npos) << r.output;
    // The message alone is not enough: no empty or partial picture may be left behind either.
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
}
