// The kaelun executable and its saves under trouble: stopped by a signal, saves that
// cannot be written, an inventory that is damaged or missing.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;

struct Game {
    pid_t pid = -1;
    fs::path output;  // stdout and stderr together

    // The exit status, or -signal when a signal ended it.
    int wait() const {
        int raw = 0;
        if (waitpid(pid, &raw, 0) != pid) return -1000;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    }
};

// Starts kaelun headless on `data` with `args`, writing its report to data/r.json
// unless the args name their own outputs.
Game start(const TempDir& data, std::vector<std::string> args, bool report = true) {
    Game run;
    run.output = data / "output.txt";
    std::vector<std::string> all = {KAELUN_BINARY, "--headless", "--data-dir", data.path().string()};
    if (report) all.insert(all.end(), {"--report", (data / "r.json").string()});
    all.insert(all.end(), args.begin(), args.end());
    run.pid = fork();
    if (run.pid == 0) {
        int fd = ::open(run.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return run;
}

int runToEnd(const TempDir& data, std::vector<std::string> args) { return start(data, std::move(args)).wait(); }

nlohmann::json report(const TempDir& data) { return nlohmann::json::parse(readFile(data / "r.json")); }

// A played game: the first run's gold is in the inventory and "firstrun" is false.
void playOnce(const TempDir& data) {
    ASSERT_EQ(runToEnd(data, {"--frames", "30"}), 0) << readFile(data / "output.txt");
}

}  // namespace

// SIGTERM and SIGINT end a run between frames like closing the window: the battle
// leaves and saves, the report is written, the status is a normal end.
TEST(SavesRunTest, SignalsEndTheRunCleanlyWithItsReport) {
    for (int signal : {SIGTERM, SIGINT}) {
        TempDir data;
        Game run = start(data, {"--frames", "100000000", "--start", "1-1", "--autoplay", "--seed", "3"});
        // Past the launch (its first save), however slow the machine, and into the battle.
        for (int i = 0; i < 600 && !fs::exists(data / "settings.xml"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_EQ(kill(run.pid, signal), 0);
        EXPECT_EQ(run.wait(), 0) << readFile(run.output);
        const nlohmann::json r = report(data);
        EXPECT_GT(r.at("frames").get<double>(), 10) << "signal " << signal;
        EXPECT_LT(r.at("frames").get<double>(), 100000000);
        ASSERT_TRUE(r.at("levels").is_array());
        ASSERT_FALSE(r.at("levels").empty());
        EXPECT_NE(readFile(data / "settings.xml").find("<key>hasStartGame</key>"), std::string::npos)
            << "the battle saved as it left";
    }
}

// Saves that cannot be written (a directory where the settings' temporary file goes:
// not even root can write over it) do not stop the game, are said once with the
// reason, and end the run with status 3; what was saved before stays.
TEST(SavesRunTest, ASaveThatFailsIsToldAndTheRunEndsNonZero) {
    TempDir data;
    playOnce(data);
    const std::string good = readFile(data / "settings.xml");
    fs::create_directory(data / "settings.xml.tmp");
    const fs::path shot = data / "notice.png";
    const int status = runToEnd(data, {"--frames", "240", "--start", "1-1", "--autoplay", "--seed", "3",
                                       "--screenshot", "200:" + shot.string()});
    const std::string output = readFile(data / "output.txt");
    EXPECT_EQ(status, 3) << output;
    EXPECT_NE(output.find("progress could not be saved: "), std::string::npos) << output;
    EXPECT_NE(output.find("settings.xml.tmp"), std::string::npos) << output;
    EXPECT_EQ(report(data).at("frames").get<int>(), 240) << "the game played on";
    EXPECT_EQ(readFile(data / "settings.xml"), good);
    EXPECT_TRUE(fs::exists(shot));
}

// A damaged inventory is kept aside and the game does not start over it; the next
// start, with the inventory gone beside settings of a played game, refuses too rather
// than reading it as a new profile.
TEST(SavesRunTest, ADamagedOrMissingInventoryStopsTheStartWithAMessage) {
    TempDir data;
    playOnce(data);
    testing_support::writeFile(data / "inventory.db", std::string(8192, '\x5a'));
    EXPECT_EQ(runToEnd(data, {"--frames", "30"}), 1);
    std::string output = readFile(data / "output.txt");
    EXPECT_NE(output.find("inventory.db: damaged"), std::string::npos) << output;
    EXPECT_NE(output.find("kept as inventory.db.corrupt-1"), std::string::npos) << output;
    EXPECT_EQ(readFile(data / "inventory.db.corrupt-1"), std::string(8192, '\x5a'));

    fs::remove(data / "r.json");
    EXPECT_EQ(runToEnd(data, {"--frames", "30"}), 1);
    output = readFile(data / "output.txt");
    EXPECT_NE(output.find("has been played"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(data / "r.json")) << "no run happened";
}

// A settings file that cannot be read stops the start, and nothing is reset: no file
// moved aside, no first-run gold granted again.
TEST(SavesRunTest, UnreadableSettingsStopTheStartWithoutResettingProgress) {
    TempDir data;
    playOnce(data);
    fs::rename(data / "settings.xml", data / "kept.xml");
    fs::create_directory(data / "settings.xml");
    fs::rename(data / "kept.xml", data / "settings.xml" / "kept.xml");
    fs::remove(data / "r.json");
    EXPECT_EQ(runToEnd(data, {"--frames", "30"}), 1);
    const std::string output = readFile(data / "output.txt");
    EXPECT_NE(output.find("settings.xml"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(data / "settings.xml.corrupt-1"));
    EXPECT_FALSE(fs::exists(data / "r.json"));
    fs::rename(data / "settings.xml" / "kept.xml", data / "kept.xml");
    fs::remove(data / "settings.xml");
    fs::rename(data / "kept.xml", data / "settings.xml");
    ASSERT_EQ(runToEnd(data, {"--frames", "30"}), 0) << readFile(data / "output.txt");
    EXPECT_EQ(report(data).at("profile").at("itemid_currency_goldcoin").get<int>(), 500) << "the gift was not given again";
}

// settings.xml gone beside an inventory with a played game's gold: the start stops with
// the way out rather than starting again at scene 1 over the gold and upgrades.
TEST(SavesRunTest, MissingSettingsBesideAnInventoryWithProgressStopTheStart) {
    TempDir data;
    ASSERT_EQ(runToEnd(data, {"--frames", "900", "--start", "1-1", "--autoplay", "--seed", "3"}), 0)
        << readFile(data / "output.txt");
    ASSERT_GT(report(data).at("profile").at("itemid_currency_goldcoin").get<int>(), 500) << "gold was picked up";
    const std::string inventory = readFile(data / "inventory.db");
    fs::remove(data / "settings.xml");
    fs::remove(data / "r.json");
    EXPECT_EQ(runToEnd(data, {"--frames", "30"}), 1);
    const std::string output = readFile(data / "output.txt");
    EXPECT_NE(output.find("settings.xml: missing"), std::string::npos) << output;
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
    EXPECT_FALSE(fs::exists(data / "settings.xml")) << "nothing was started";
    EXPECT_FALSE(fs::exists(data / "r.json"));
    EXPECT_TRUE(readFile(data / "inventory.db") == inventory) << "inventory.db changed";
}

// Without a home (HOME unset or empty, no XDG_DATA_HOME) the saves would go to
// ./kaelun-data of whatever folder the game was started in: it asks for a place instead.
TEST(SavesRunTest, WithoutAHomeTheGameAsksWhereTheSavesGo) {
    TempDir cwd;
    for (const char* home : {"env -u HOME -u XDG_DATA_HOME", "env -u XDG_DATA_HOME HOME=",
                             "env -u XDG_DATA_HOME HOME=relative"}) {
        const std::string command = "cd '" + cwd.path().string() + "' && " + home + " '" + KAELUN_BINARY +
                                    "' --headless --frames 5 > out.txt 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1) << home;
        const std::string output = readFile(cwd / "out.txt");
        EXPECT_NE(output.find("--data-dir"), std::string::npos) << home << ": " << output;
        EXPECT_EQ(output.find('\n'), output.size() - 1) << home << ": " << output;
        EXPECT_FALSE(fs::exists(cwd / "kaelun-data")) << home;
        EXPECT_FALSE(fs::exists(cwd / "settings.xml")) << home;
    }
    const std::string given = "cd '" + cwd.path().string() + "' && env -u HOME -u XDG_DATA_HOME '" + KAELUN_BINARY +
                              "' --headless --frames 5 --data-dir saves > out.txt 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(given.c_str())), 0) << readFile(cwd / "out.txt");
    EXPECT_TRUE(fs::exists(cwd / "saves" / "settings.xml"));
}

// An output named on the command line that is one of the save files, however it is
// spelt, is refused before anything is written; the saves stay byte for byte.
TEST(SavesRunTest, AnOutputThatIsASaveFileIsRefused) {
    TempDir data;
    playOnce(data);
    fs::create_directory(data / "sub");
    fs::create_symlink(data / "settings.xml", data / "shot.png");
    fs::create_hard_link(data / "inventory.db", data / "linked.json");
    const std::string settings = readFile(data / "settings.xml");
    const std::string inventory = readFile(data / "inventory.db");
    const std::string dir = data.path().string();
    const std::vector<std::vector<std::string>> outputs = {
        {"--report", dir + "/settings.xml"},
        {"--record", dir + "/sub/../inventory.db"},
        {"--screenshot", "5:" + dir + "/shot.png"},      // a symbolic link to settings.xml
        {"--report", dir + "/linked.json"},              // a hard link to inventory.db
        {"--record", dir + "//./inventory.db-wal"},      // the database's log, absent at rest
        {"--screenshot", "5:" + dir + "/settings.xml.tmp"},
        {"--report", dir + "/inventory.db.corrupt-3"},  // a damaged save kept aside for the player
    };
    for (const auto& output : outputs) {
        std::vector<std::string> args = {"--frames", "30"};
        args.insert(args.end(), output.begin(), output.end());
        Game run = start(data, args, false);
        EXPECT_EQ(run.wait(), 2) << output[0] << " " << output[1];
        const std::string said = readFile(run.output);
        EXPECT_NE(said.find("writing over it would destroy"), std::string::npos) << output[1] << ": " << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        // Compared whole, not printed: a broken database is thousands of bytes of noise.
        EXPECT_TRUE(readFile(data / "settings.xml") == settings) << output[1] << ": settings.xml changed";
        EXPECT_TRUE(readFile(data / "inventory.db") == inventory) << output[1] << ": inventory.db changed";
    }
}

