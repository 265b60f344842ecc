// Kills a running game with SIGKILL at random moments, over and over on one data
// directory, and checks what each kill left: the settings read cleanly, the inventory
// passes its integrity check, no unlock, upgrade level or forge count went backwards,
// and the gold and the levels, with the ten-times forge counts, are a state the game
// went through: the one before the change the kill interrupted or the one after it,
// never gold made or lost on the way, nor a forge kept without its count (the game
// writes each change it is about to commit to a journal, KAELUN_INVENTORY_JOURNAL).
// The bot plays the campaign from wherever the last kill left it, so the kills land in
// battles and in the saves between screens; every other round a scripted player spends
// the gold in the forge and on the skill screen, so kills land in forges and purchases
// too.
//
// KAELUN_CRASH_KILLS sets the number of kills (a few in the default suite; the
// scripts/crash-safety.sh command runs hundreds). KAELUN_CRASH_SEED picks the moments.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 6> kLevelItems = {
    "itemid_good_sword_reedfang_updata", "itemid_good_sword_voltwing_updata", "itemid_good_sword_duskhilt_updata",
    "itemid_good_emberorb_updata",       "itemid_good_solbrand_updata",       "itemid_good_aegor_updata",
};

// The ten-times forge counts: the settings key and the inventory item of each sword.
constexpr std::array<std::pair<const char*, const char*>, 3> kForgeCounts = {{
    {"timesupdatareedfang", "itemid_good_sword_reedfang_timesupdata"},
    {"timesupdatavoltwing", "itemid_good_sword_voltwing_timesupdata"},
    {"timesupdataduskhilt", "itemid_good_sword_duskhilt_timesupdata"},
}};

// What a kill left behind, as the next start reads it.
struct Saved {
    std::string problem;  // empty when both stores open cleanly
    int unlockSceneId = 0;
    int gold = 0;
    std::array<int, 6> levels{};
    std::array<int, 3> forgeCounts{};  // as the game reads them: the larger of key and item
};

Saved readSaves(const fs::path& data) {
    Saved s;
    engine::SettingsStore settings(data);
    if (!settings.openProblem().empty()) s.problem = settings.openProblem();
    s.unlockSceneId = settings.getIntegerForKey("unlockSceneId", 1);
    auto inventory = engine::SqliteInventory::open(data / engine::SqliteInventory::kFileName);
    if (!inventory) {
        s.problem += inventory.error();
        return s;
    }
    s.gold = inventory.value()->getItemBalance("itemid_currency_goldcoin");
    for (size_t i = 0; i < kLevelItems.size(); ++i) s.levels[i] = inventory.value()->getItemBalance(kLevelItems[i]);
    for (size_t i = 0; i < kForgeCounts.size(); ++i)
        s.forgeCounts[i] = std::max(settings.getIntegerForKey(kForgeCounts[i].first, 0),
                                    inventory.value()->getItemBalance(kForgeCounts[i].second));
    return s;
}

constexpr const char* kGold = "itemid_currency_goldcoin";

std::map<std::string, int> balancesOf(const Saved& s) {
    std::map<std::string, int> b{{kGold, s.gold}};
    for (size_t i = 0; i < kLevelItems.size(); ++i) b[kLevelItems[i]] = s.levels[i];
    // A ten-times forge's count is kept exactly when its gold and levels are.
    for (size_t i = 0; i < kForgeCounts.size(); ++i) b[kForgeCounts[i].second] = s.forgeCounts[i];
    return b;
}

// The states a round went through, from where it started: one per journal line
// ("item=balance ..."), each applied on top of the one before.
std::vector<std::map<std::string, int>> statesOfRound(std::map<std::string, int> state, const fs::path& journal) {
    std::vector<std::map<std::string, int>> states{state};
    std::ifstream in(journal);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream entries(line);
        std::string entry;
        while (entries >> entry) {
            const auto eq = entry.rfind('=');
            const std::string item = entry.substr(0, eq);
            if (state.count(item)) state[item] = std::stoi(entry.substr(eq + 1));
        }
        states.push_back(state);
    }
    return states;
}

// Enough for the shopper to make every forge of its script in every round, however many.
constexpr int kStartingGold = 2000000;

// A player past the tutorials with `gold` to spend, so that from the first shopping
// round on the kills land in ten-times forges too.
void startWithGold(const fs::path& data, int gold) {
    engine::SettingsStore settings(data);
    settings.setBoolForKey("firstrun", false);
    settings.setIntegerForKey("hasStartGame", 1);
    for (const char* done : {"bGuidePlay", "bGuideSkillUpdate", "bGuideWeaponUpdate", "bGuideDone"})
        settings.setBoolForKey(done, true);
    ASSERT_TRUE(settings.flush().ok());
    auto inventory = engine::SqliteInventory::open(data / engine::SqliteInventory::kFileName);
    ASSERT_TRUE(inventory) << inventory.error();
    ASSERT_TRUE(inventory.value()->giveItem(kGold, gold));
}

int envNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Taps a player makes from the logo to the skill screen and the forge: every skill level
// bought in turn, then single and ten-times forges on each sword (what gold allows).
std::string shoppingScript() {
    std::string script;
    int frame = 20;
    auto tap = [&](int x, int y, int wait = 20) {
        script += std::to_string(frame) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                  std::to_string(frame + 2) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
        frame += wait;
    };
    tap(750, 50, 40);   // the logo: skip
    tap(610, 260, 60);  // the main menu: continue
    tap(230, 45, 60);   // the stage select: the skill screen
    for (int skill = 0; skill < 3; ++skill) {
        tap(135, 350 - 100 * skill);  // the skill's tab
        for (int level = 1; level < 5; ++level) {
            tap(350 + 97 * level, 205);  // the level
            tap(400, 45);                // buy
        }
    }
    tap(40, 438, 60);   // back to the stage select
    tap(370, 45, 60);   // the forge
    for (int sword = 0; sword < 3; ++sword) {
        tap(135, 355 - 100 * sword);  // the sword's tab
        for (int i = 0; i < 6; ++i) tap(630, 217);  // single forges
        tap(630, 140);                              // a ten-times forge
    }
    tap(40, 438, 60);
    return script;
}

constexpr int kShoppingFrames = 1500;

// Even rounds: the bot plays on (--autoplay: after the last scene it goes on from the
// main menu, where --campaign would stop). Odd rounds: a player shops with the gold.
pid_t startGame(const fs::path& data, int round, const fs::path& script, const fs::path& log,
                const fs::path& journal) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("KAELUN_INVENTORY_JOURNAL", journal.c_str(), 1);
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::string seed = std::to_string(round + 1), dataText = data.string(), scriptText = script.string();
        std::string frames = std::to_string(kShoppingFrames);
        if (round % 2 == 0)
            execl(KAELUN_BINARY, KAELUN_BINARY, "--headless", "--autoplay", "--frames", "100000000", "--seed",
                  seed.c_str(), "--data-dir", dataText.c_str(), static_cast<char*>(nullptr));
        else
            execl(KAELUN_BINARY, KAELUN_BINARY, "--headless", "--script", scriptText.c_str(), "--frames",
                  frames.c_str(), "--seed", seed.c_str(), "--data-dir", dataText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

}  // namespace

TEST(CrashSafetyTest, RandomKillsNeverDamageOrRewindTheSaves) {
    const int kills = envNumber("KAELUN_CRASH_KILLS", 6);
    std::mt19937 moments(static_cast<unsigned>(envNumber("KAELUN_CRASH_SEED", 20261225)));
    // Up to 2 s after the start: loading, menus, battles and the saves between them; the
    // shopping's 1,500 frames are over in about 0.15 s, most of it the start.
    std::uniform_int_distribution<int> afterMs(30, 2000);
    std::uniform_int_distribution<int> shoppingMs(40, 170);
    testing_support::TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    startWithGold(data, kStartingGold);
    Saved before = readSaves(data);
    ASSERT_EQ(before.problem, "");
    testing_support::writeFile(dir / "shop.txt", shoppingScript());
    int killed = 0;
    // Rounds that end before their kill (the shopping done, a start refused) do not count.
    int round = 0;
    for (; killed < kills && round < 3 * kills; ++round) {
        const fs::path journal = dir / "journal.txt";
        fs::remove(journal);
        pid_t pid = startGame(data, round, dir / "shop.txt", dir / "game.log", journal);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 2 ? shoppingMs(moments) : afterMs(moments)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) ++killed;
        else ASSERT_EQ(WEXITSTATUS(status), 0) << "round " << round << ": " << testing_support::readFile(dir / "game.log");

        const Saved after = readSaves(data);
        ASSERT_EQ(after.problem, "") << "round " << round;
        EXPECT_GE(after.unlockSceneId, before.unlockSceneId) << "round " << round << ": an unlock went back";
        for (size_t i = 0; i < kLevelItems.size(); ++i)
            EXPECT_GE(after.levels[i], before.levels[i]) << "round " << round << ": " << kLevelItems[i] << " went back";
        for (size_t i = 0; i < kForgeCounts.size(); ++i)
            EXPECT_GE(after.forgeCounts[i], before.forgeCounts[i])
                << "round " << round << ": " << kForgeCounts[i].first << " went back";
        EXPECT_GE(after.gold, 0) << "round " << round;
        // The last change may or may not have been committed when the kill came; every
        // one before it was.
        const auto states = statesOfRound(balancesOf(before), journal);
        const auto now = balancesOf(after);
        const bool wentThrough = now == states.back() || (states.size() > 1 && now == states[states.size() - 2]);
        EXPECT_TRUE(wentThrough) << "round " << round << ": gold " << after.gold << ", forge counts "
                                 << after.forgeCounts[0] << " " << after.forgeCounts[1] << " "
                                 << after.forgeCounts[2] << " after " << states.size() - 1
                                 << " changes, last gold " << states.back().at(kGold)
                                 << ": a state the game never went through";
        before = after;
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(killed, kills) << "too many rounds ended before their kill";
    std::printf("%d kills (%d rounds), unlock %d, gold %d, levels %d %d %d %d %d %d, forge counts %d %d %d\n", killed,
                round, before.unlockSceneId, before.gold, before.levels[0], before.levels[1], before.levels[2],
                before.levels[3], before.levels[4], before.levels[5], before.forgeCounts[0], before.forgeCounts[1],
                before.forgeCounts[2]);
}
