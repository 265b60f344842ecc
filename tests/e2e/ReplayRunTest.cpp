// Recordings of whole sessions and their replays, through the kaelun executable.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "KaelunRun.h"
#include "support/TempDir.h"

using namespace kaelun_run;

namespace {

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The recording with one header line put in place of its own ("" drops the line).
std::string withHeaderLine(const std::string& text, const std::string& key, const std::string& line) {
    const auto at = text.find("# " + key);
    if (at == std::string::npos) return text.substr(0, text.find('\n') + 1) + line + "\n" + text.substr(text.find('\n') + 1);
    const auto next = text.find('\n', at) + 1;
    return text.substr(0, at) + (line.empty() ? "" : line + "\n") + text.substr(next);
}

}  // namespace

TEST(ReplayRunTest, AHeadlessSessionReplaysFromItsRecordingAlone) {
    testing_support::TempDir dir;
    // A script drives the stick and the Back box on top of the bot. The replay is given
    // none of the session's options: the recording has to carry the seed, the start, the
    // bot and the length by itself.
    {
        std::ofstream script(dir / "input.txt");
        script << "30 down 96 97\n40 move 20 97\n200 up 20 97\n400 back\n460 back\n500 pad 1 1 0 0 0 0 0 a a=1\n"
                  "520 pad 0 0 0 0 0 0 0 a=1\n";
    }
    RunResult played = kaelun("--headless --start 1-1 --autoplay --seed 8 --frames 1800 --data-dir " +
                              quoted(dir / "a") + " --script " + quoted(dir / "input.txt") + " --record " +
                              quoted(dir / "rec.txt") + " --report " + quoted(dir / "a.json"));
    ASSERT_EQ(played.status, 0) << played.output;
    RunResult replayed = kaelun("--headless --data-dir " + quoted(dir / "b") + " --script " +
                                quoted(dir / "rec.txt") + " --report " + quoted(dir / "b.json"));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(replayed.output.find("warning"), std::string::npos) << replayed.output;
    EXPECT_GT(report(dir / "a.json").at("levels").at(0).at("kills").get<int>(), 0) << "an eventful session";
    EXPECT_EQ(gameplayOf(dir / "b.json"), gameplayOf(dir / "a.json"));
}

namespace {

// A fight played with the stick and the attack button alone, no bot: the opening story
// tapped away, then flicks of the stick left and right, each followed by three blows.
std::string stickAndTapScript() {
    std::ostringstream script;
    for (int frame : {20, 50, 80, 110, 140}) script << frame << " tap 420 100\n";
    script << "160 down 96 97\n161 move 160 97\n190 up 160 97\n";
    bool right = true;
    for (int frame = 200; frame < 1700; frame += 50, right = !right) {
        const int x = right ? 150 : 40;
        script << frame << " down 96 97\n" << frame + 1 << " move " << x << " 97\n" << frame + 4 << " up " << x << " 97\n";
        for (int blow = 0; blow < 3; ++blow) script << frame + 8 + blow * 12 << " tap 735 66\n";
    }
    return script.str();
}

// The recording with every event `by` frames later (earlier when negative).
std::string shifted(const std::string& recording, int by) {
    std::istringstream in(recording);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        const size_t space = line.find(' ');
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) && space != std::string::npos)
            line = std::to_string(std::stol(line.substr(0, space)) + by) + line.substr(space);
        out << line << "\n";
    }
    return out.str();
}

}  // namespace

// Without the bot, the frame an event reaches the game is all there is: the replay of a
// stick-and-tap fight ends on the very picture the session ended on, and the same
// recording one frame off either way does not.
TEST(ReplayRunTest, AStickAndTapFightReplaysFrameForFrame) {
    testing_support::TempDir dir;
    std::ofstream(dir / "input.txt") << stickAndTapScript();
    RunResult played = kaelun("--headless --start 1-1 --seed 8 --frames 1800 --data-dir " + quoted(dir / "a") +
                              " --script " + quoted(dir / "input.txt") + " --record " + quoted(dir / "rec.txt") +
                              " --report " + quoted(dir / "a.json") + " --screenshot 1800:" + quoted(dir / "a.png"));
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_GT(report(dir / "a.json").at("levels").at(0).at("kills").get<int>(), 0) << "an eventful fight";
    const std::string recording = slurp(dir / "rec.txt");
    auto replay = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / (name + ".txt")) << text;
        RunResult run = kaelun("--headless --data-dir " + quoted(dir / name) + " --script " +
                               quoted(dir / (name + ".txt")) + " --report " + quoted(dir / (name + ".json")) +
                               " --screenshot 1800:" + quoted(dir / (name + ".png")));
        EXPECT_EQ(run.status, 0) << run.output;
        return slurp(dir / (name + ".png"));
    };
    const std::string session = slurp(dir / "a.png");
    ASSERT_FALSE(session.empty());
    EXPECT_TRUE(replay("b", recording) == session) << "the replay ends on another picture";
    EXPECT_EQ(gameplayOf(dir / "b.json"), gameplayOf(dir / "a.json"));
    EXPECT_FALSE(replay("later", shifted(recording, 1)) == session) << "the check cannot see a frame's shift";
    EXPECT_FALSE(replay("earlier", shifted(recording, -1)) == session) << "the check cannot see a frame's shift";
}

TEST(ReplayRunTest, ARecordingOfAnotherBuildOrProfileSaysSoInOneLine) {
    testing_support::TempDir dir;
    RunResult played = kaelun("--headless --start 1-1 --frames 60 --data-dir " + quoted(dir / "a") + " --record " +
                              quoted(dir / "rec.txt"));
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string text = slurp(dir / "rec.txt");
    ASSERT_NE(text.find("# version "), std::string::npos) << text;
    ASSERT_NE(text.find("# rules "), std::string::npos) << text;
    struct Case {
        const char* what;
        std::string recording;
        const char* named;  // what the one line must name
    };
    const Case cases[] = {
        {"another version", withHeaderLine(text, "version", "# version 0.0.0-elsewhere"), "0.0.0-elsewhere"},
        {"other rules and data", withHeaderLine(text, "rules", "# rules 00000000deadbeef"), "00000000deadbeef"},
        // A real session recorded by the build before recordings named their rules: the
        // same version, and its replay here no longer matches what that build played.
        {"an older build's recording", slurp(std::string(KAELUN_FIXTURES_DIR) + "/recordings/1-1-stick-older-build.txt"),
         "did not name its rules"},
        // Each of these would have the headless replay run for ever.
        {"an end of -1", withHeaderLine(text, "end", "# end -1"), "'# end -1'"},
        {"an end of 0", withHeaderLine(text, "end", "# end 0"), "'# end 0'"},
        {"an end past every frame", withHeaderLine(text, "end", "# end 18446744073709551616"), "# end 1844"},
        {"a seed that is no number", withHeaderLine(text, "seed", "# seed abc"), "'# seed abc'"},
    };
    for (const Case& c : cases) {
        testing_support::writeFile(dir / "other.txt", c.recording);
        RunResult refused =
            shell("timeout 60 '" + std::string(KAELUN_BINARY) + "' --headless --data-dir " + quoted(dir / "b") +
                  " --script " + quoted(dir / "other.txt"));
        EXPECT_EQ(refused.status, 1) << c.what << ": " << refused.output;
        EXPECT_NE(refused.output.find(c.named), std::string::npos) << c.what << ": " << refused.output;
        EXPECT_EQ(refused.output.find('\n'), refused.output.size() - 1) << c.what << ": " << refused.output;
    }

    // Replayed over the data directory the session left (its first-run gold granted):
    // a player's progress is never overwritten, so it plays, but says the profile differs.
    RunResult warned = kaelun("--headless --data-dir " + quoted(dir / "a") + " --script " + quoted(dir / "rec.txt"));
    EXPECT_EQ(warned.status, 0) << warned.output;
    EXPECT_NE(warned.output.find("another profile"), std::string::npos) << warned.output;
}

// A session killed before it ended leaves no end line; the README's replay command (no
// --frames) still ends, ten seconds after the last input, and says so.
TEST(ReplayRunTest, ARecordingCutShortReplaysToTenSecondsAfterItsLastInput) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "input.txt", "30 down 96 97\n40 move 20 97\n200 up 20 97\n");
    RunResult played = kaelun("--headless --start 1-1 --seed 4 --frames 400 --data-dir " + quoted(dir / "a") +
                              " --script " + quoted(dir / "input.txt") + " --record " + quoted(dir / "rec.txt"));
    ASSERT_EQ(played.status, 0) << played.output;
    testing_support::writeFile(dir / "cut.txt", withHeaderLine(slurp(dir / "rec.txt"), "end", ""));
    RunResult replayed = shell("timeout 60 '" + std::string(KAELUN_BINARY) + "' --headless --data-dir " +
                               quoted(dir / "b") + " --script " + quoted(dir / "cut.txt") + " --report " +
                               quoted(dir / "b.json"));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("no '# end' line"), std::string::npos) << replayed.output;
    EXPECT_EQ(replayed.output.find('\n'), replayed.output.size() - 1) << replayed.output;
    EXPECT_EQ(report(dir / "b.json").at("frames").get<int>(), 200 + 600);
}

TEST(ReplayRunTest, ASessionOfAPlayerWithProgressReplaysInAnUnusedDataDirectory) {
    testing_support::TempDir dir;
    // Progress first: gold, experience, a level played.
    ASSERT_EQ(kaelun("--headless --start 1-1 --autoplay --seed 3 --frames 1500 --data-dir " + quoted(dir / "a")).status, 0);
    RunResult played = kaelun("--headless --start 1-2 --autoplay --frames 900 --data-dir " + quoted(dir / "a") +
                              " --record " + quoted(dir / "rec.txt") + " --report " + quoted(dir / "a.json"));
    ASSERT_EQ(played.status, 0) << played.output;
    RunResult replayed = kaelun("--headless --data-dir " + quoted(dir / "b") + " --script " +
                                quoted(dir / "rec.txt") + " --report " + quoted(dir / "b.json"));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(replayed.output.find("warning"), std::string::npos) << replayed.output;
    EXPECT_EQ(gameplayOf(dir / "b.json"), gameplayOf(dir / "a.json"));
}

TEST(ReplayRunTest, AWindowedSessionPlayedWithRealInputReplaysHeadless) {
    ASSERT_EQ(shell("command -v xvfb-run && command -v xdotool").status, 0)
        << "needs xvfb-run and xdotool (scripts/deps.sh installs them)";
    testing_support::TempDir dir;
    // The bot fights so that the session has kills and hits to compare; the player's
    // mouse and keys come through the real window on top. --frames ends both runs on the
    // same step however slowly the window's real time passes on a busy machine.
    const std::string session = "--start 1-1 --autoplay --frames 1200 --data-dir " + quoted(dir / "a") +
                                " --record " + quoted(dir / "rec.txt") + " --report " + quoted(dir / "a.json");
    // xvfb-run -a takes the first free display from -n on; two that start together at the
    // same number collide, so each test process starts its search at its own.
    RunResult played = shell("xvfb-run -a -n " + std::to_string(900 + getpid() % 99) +
                             " -s '-screen 0 1024x768x24' bash '" + KAELUN_E2E_DIR + "/play_in_window.sh' '" +
                             KAELUN_BINARY + "' " + session);
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string recording = slurp(dir / "rec.txt");
    for (const char* heard : {" down ", " move ", " up ", " pad ", " back\n"})
        EXPECT_NE(recording.find(heard), std::string::npos) << "the window's input '" << heard << "' was recorded:\n"
                                                            << recording;

    RunResult replayed = kaelun("--headless --data-dir " + quoted(dir / "b") + " --script " +
                                quoted(dir / "rec.txt") + " --report " + quoted(dir / "b.json"));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(report(dir / "b.json").at("frames").get<int>(), 1200);
    EXPECT_EQ(gameplayOf(dir / "b.json"), gameplayOf(dir / "a.json")) << recording;
}

// Keys in a real window, as the player's own settings have them: W walks up as ever, H
// walks right because the settings bind it so, and F11 and Alt+Enter switch fullscreen
// (Alt+Enter is no Enter: the battle does not pause), which the settings remember.
// Keys by position under another layout are tested on SDL's own key events
// (tests/engine/platform/SdlGamepadTest).
TEST(ReplayRunTest, AWindowReadsKeysByPositionThroughThePlayersBindings) {
    ASSERT_EQ(shell("command -v xvfb-run && command -v xdotool").status, 0)
        << "needs xvfb-run and xdotool (scripts/deps.sh installs them)";
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::ofstream(dir / "a" / "settings.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
           "<key>key_walkright</key><string>h</string>\n</dict></plist>\n";
    const std::string session = "--start 1-2 --frames 600 --data-dir " + quoted(dir / "a") + " --record " +
                                quoted(dir / "rec.txt");
    RunResult played = shell("xvfb-run -a -n " + std::to_string(800 + getpid() % 99) +
                             " -s '-screen 0 1024x768x24' bash '" + KAELUN_E2E_DIR + "/keys_in_window.sh' '" +
                             KAELUN_BINARY + "' " + session);
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string recording = slurp(dir / "rec.txt");
    EXPECT_NE(recording.find(" pad 0 0 1 "), std::string::npos) << "walked up:\n" << recording;
    EXPECT_NE(recording.find(" pad 0 1 0 "), std::string::npos) << "walked right with H:\n" << recording;
    EXPECT_EQ(recording.find("start="), std::string::npos) << "Alt+Enter pressed no Start:\n" << recording;
    const std::string settings = slurp(dir / "a" / "settings.xml");
    const size_t key = settings.find("<key>fullscreen</key>");
    ASSERT_NE(key, std::string::npos) << settings;
    EXPECT_EQ(settings.find_first_not_of(" \n", key + 21), settings.find("<true", key)) << settings;
}

// The controls page in a real window: a click on an action, then a key, binds it, and
// the settings file keeps it.
TEST(ReplayRunTest, AClickAndAKeyInAWindowRebindAnAction) {
    ASSERT_EQ(shell("command -v xvfb-run && command -v xdotool").status, 0)
        << "needs xvfb-run and xdotool (scripts/deps.sh installs them)";
    testing_support::TempDir dir;
    RunResult played = shell("xvfb-run -a -n " + std::to_string(700 + getpid() % 99) +
                             " -s '-screen 0 1024x768x24' bash '" + KAELUN_E2E_DIR + "/rebind_in_window.sh' '" +
                             KAELUN_BINARY + "' --frames 900 --data-dir " + quoted(dir / "a"));
    ASSERT_EQ(played.status, 0) << played.output;
    const std::string settings = slurp(dir / "a" / "settings.xml");
    const size_t key = settings.find("<key>key_walkright</key>");
    ASSERT_NE(key, std::string::npos) << settings;
    EXPECT_EQ(settings.find("<string>h</string>", key), settings.find("<string>", key)) << settings;
}
