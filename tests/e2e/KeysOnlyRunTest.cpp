// The game played from a fresh profile with the keyboard alone, and with a controller
// alone: the logo, the main menu, the battle tutorial and every guided step of the
// upgrade tutorial, level 1-1 to its door, the stage select, the forge and the skill
// screen. No touch, no click: the run report must show the progress a touch player gets.
//
// One tape of player actions drives both: as xdotool key events into a real window under
// Xvfb, and as the button presses of SDL's virtual controller in a headless run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KaelunRun.h"
#include "support/TempDir.h"

using namespace kaelun_run;

namespace {

enum class Act { Wait, Tap, Back, Start, Up, Down, Left, Right, Fight };

struct Step {
    Act act;
    int frames;  // how long to wait after it (for Fight: how long to fight)
};

// The tap key is pressed through the tutorials far more often than they need: presses
// while a demonstration runs reach nothing, and the spare ones are the first blows of 1-1.
// Half again as many as a machine at full speed needs, and a fight half again as long as
// 1-1 takes, so that a window on a busy machine, whose game runs slower than the clock
// the key presses keep, still gets through.
constexpr int kTutorialTaps = 150;
constexpr int kTapGap = 40;

std::vector<Step> tape() {
    std::vector<Step> t{{Act::Wait, 200}, {Act::Tap, 100}, {Act::Tap, 60}};  // skip the logo; Start
    for (int i = 0; i < kTutorialTaps; ++i) t.push_back({Act::Tap, kTapGap});
    const std::vector<Step> rest{
        {Act::Fight, 3600},                                                // 1-1 to its door, and on
        {Act::Start, 60}, {Act::Down, 40}, {Act::Tap, 60}, {Act::Tap, 120},  // pause menu, Stage Select, OK
        {Act::Right, 30}, {Act::Right, 30}, {Act::Tap, 90},                  // HERO -> SKILLS -> FORGE
        {Act::Down, 30}, {Act::Right, 30}, {Act::Tap, 60},                   // x1: refused, too little gold
        {Act::Back, 90},                                                     // the forge's back arrow
        {Act::Right, 30}, {Act::Tap, 90},                                    // SKILLS
        {Act::Down, 30}, {Act::Down, 30}, {Act::Down, 30}, {Act::Tap, 60},   // buy the next level: refused
        {Act::Back, 90}};
    t.insert(t.end(), rest.begin(), rest.end());
    return t;
}

// The fight: the stick walks on mostly forwards, now and then up, down and back to
// find an enemy's lane, while the sword strikes and the two skills are cast in turns.
struct Stance {
    float x, y;
    const char* keys;  // the same stance on the keyboard
};
constexpr Stance kStances[] = {{1, 0, "d"},      {1, 0, "d"},       {1, 0, "d"},       {1, 0, "d"},
                               {1, 0, "d"},      {1, 0, "d"},       {0.7f, 0.7f, "d w"}, {0.7f, 0.7f, "d w"},
                               {0.7f, -0.7f, "d s"}, {0.7f, -0.7f, "d s"}, {-1, 0, "a"},  {-1, 0, "a"},
                               {-1, 0, "a"},     {0, -1, "s"},      {0, -1, "s"},      {0, 1, "w"},
                               {0, 1, "w"}};
constexpr int kStanceFrames = 16;
constexpr int kStrikeFrames = 8;
// Which button the k-th strike of a fight is: mostly the sword, the fireball and the black flame now and then.
const char* strikeButton(int k) { return k % 40 == 39 ? "y" : (k % 15 == 14 ? "x" : "a"); }
const char* strikeKey(int k) { return k % 40 == 39 ? "l" : (k % 15 == 14 ? "k" : "j"); }

// ---- the tape as the pad lines of a script -----------------------------------------------

class PadLines {
public:
    void press(long frame, const std::string& button, float x = 0, float y = 0) {
        ++_counts[button];
        line(frame, button, x, y);
        line(frame + 2, "", x, y);
    }
    void rest(long frame) { line(frame, "", 0, 0); }
    std::string text() const { return _out.str(); }

private:
    void line(long frame, const std::string& held, float x, float y) {
        _out << frame << " pad 0 " << x << " " << y << " 0 0 0 0";
        if (!held.empty()) _out << " " << held;
        for (const auto& [b, n] : _counts) _out << " " << b << "=" << n;
        _out << "\n";
    }
    std::map<std::string, int> _counts;
    std::ostringstream _out;
};

const char* padButton(Act a) {
    switch (a) {
        case Act::Tap: return "a";
        case Act::Back: return "b";
        case Act::Start: return "start";
        case Act::Up: return "up";
        case Act::Down: return "down";
        case Act::Left: return "left";
        case Act::Right: return "right";
        default: return "";
    }
}

// Returns the script and sets `end` to its last frame.
std::string padScript(long& end) {
    PadLines pad;
    long frame = 20;
    for (const Step& s : tape()) {
        if (s.act == Act::Fight) {
            for (int i = 0, k = 0; i < s.frames; i += kStrikeFrames, ++k) {
                const Stance& st = kStances[(i / kStanceFrames) % std::size(kStances)];
                pad.press(frame + i, strikeButton(k), st.x, st.y);
            }
            pad.rest(frame + s.frames);
        } else if (s.act != Act::Wait) {
            pad.press(frame, padButton(s.act));
        }
        frame += s.frames + 2;
    }
    end = frame;
    return pad.text();
}

// ---- the tape as xdotool key events -------------------------------------------------------

// Every key that taps is used in turn (J, Space, Return), and both Back keys.
std::string keyOf(Act a, int n) {
    static const char* taps[] = {"j", "space", "Return"};
    static const char* backs[] = {"Escape", "BackSpace"};
    switch (a) {
        case Act::Tap: return taps[n % 3];
        case Act::Back: return backs[n % 2];
        case Act::Start: return "Return";
        case Act::Up: return "Up";
        case Act::Down: return "Down";
        case Act::Left: return "Left";
        case Act::Right: return "Right";
        default: return "";
    }
}

std::string seconds(int frames) { return std::to_string(frames / 60.0); }

std::string xdotoolLines() {
    std::ostringstream out;
    int taps = 0, backs = 0;
    for (const Step& s : tape()) {
        if (s.act == Act::Fight) {
            std::string held;
            for (int i = 0, k = 0; i < s.frames; i += kStrikeFrames, ++k) {
                const std::string keys = kStances[(i / kStanceFrames) % std::size(kStances)].keys;
                if (keys != held) {
                    if (!held.empty()) out << "act keyup --window \"$w\" " << held << "\n";
                    out << "act keydown --window \"$w\" " << keys << "\n";
                    held = keys;
                }
                out << "act key --window \"$w\" " << strikeKey(k) << "\nsleep " << seconds(kStrikeFrames) << "\n";
            }
            if (!held.empty()) out << "act keyup --window \"$w\" " << held << "\n";
        } else if (s.act != Act::Wait) {
            const int n = s.act == Act::Tap ? taps++ : s.act == Act::Back ? backs++ : 0;
            out << "act key --window \"$w\" " << keyOf(s.act, n) << "\n";
        }
        if (s.act != Act::Fight) out << "sleep " << seconds(s.frames) << "\n";
    }
    return out.str();
}

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// ---- what the run must show ---------------------------------------------------------------

void expectTheProgressOfATouchPlayer(const std::filesystem::path& reportFile) {
    const nlohmann::json r = report(reportFile);
    const auto scenes = r.at("scenes").get<std::vector<std::string>>();
    // The front end, the tutorial battle, each guided screen, 1-1 (and what follows its door),
    // then the stage select, the forge and the skill screen, and back.
    const std::vector<std::string> path{"StartLogoScene", "MainMenuScene", "SelectScene",  "GameScene",
                                        "SelectScene",    "SkillsUpdata",  "SelectScene",  "WenponUpdata",
                                        "SelectScene",    "GameScene"};
    ASSERT_GE(scenes.size(), path.size() + 5) << reportFile;
    EXPECT_EQ(std::vector<std::string>(scenes.begin(), scenes.begin() + path.size()), path);
    const std::vector<std::string> tail{"SelectScene", "WenponUpdata", "SelectScene", "SkillsUpdata", "SelectScene"};
    EXPECT_EQ(std::vector<std::string>(scenes.end() - tail.size(), scenes.end()), tail);

    const nlohmann::json& levels = r.at("levels");
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels.at(0).at("scene").get<int>(), 0);
    EXPECT_TRUE(levels.at(0).at("cleared").get<bool>()) << "the battle tutorial played to its end";
    EXPECT_EQ(levels.at(1).at("scene").get<int>(), 1);
    EXPECT_EQ(levels.at(1).at("level").get<int>(), 1);
    EXPECT_TRUE(levels.at(1).at("cleared").get<bool>()) << "1-1 left through its door";

    const nlohmann::json& p = r.at("profile");
    for (const char* flag : {"bGuidePlay", "bGuideSkillUpdate", "bGuideWeaponUpdate", "bGuideDone"})
        EXPECT_TRUE(p.at(flag).get<bool>()) << flag;
    // The guided purchase and forge are the only ones: afterwards the gold left is below
    // every price, so the forge and the skill screen refused the presses there.
    const nlohmann::json& bought = r.at("purchases");
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought.at(0).at("item").get<std::string>(), "itemid_good_emberorb_updata");
    EXPECT_EQ(bought.at(1).at("item").get<std::string>(), "itemid_good_sword_reedfang_updata");
    double gained = 0;
    for (const auto& l : levels) gained += l.at("gold_gained").get<double>();
    EXPECT_EQ(p.at("itemid_currency_goldcoin").get<double>(),
              500 - bought.at(0).at("price").get<double>() - bought.at(1).at("price").get<double>() + gained);
}

}  // namespace

TEST(KeysOnlyRunTest, AControllerAlonePlaysFromTheLogoToTheSkillScreen) {
    testing_support::TempDir dir;
    long end = 0;
    {
        std::ofstream(dir / "pad.txt") << padScript(end);
    }
    RunResult r = kaelun("--headless --seed 5 --frames " + std::to_string(end + 30) + " --data-dir " +
                         quoted(dir / "data") + " --virtual-pad " + quoted(dir / "pad.txt") + " --report " +
                         quoted(dir / "r.json"));
    ASSERT_EQ(r.status, 0) << r.output;
    expectTheProgressOfATouchPlayer(dir / "r.json");
}

TEST(KeysOnlyRunTest, TheKeyboardAlonePlaysFromTheLogoToTheSkillScreenInARealWindow) {
    ASSERT_EQ(shell("command -v xvfb-run && command -v xdotool").status, 0)
        << "needs xvfb-run and xdotool (scripts/deps.sh installs them)";
    testing_support::TempDir dir;
    {
        std::ofstream script(dir / "keys.sh");
        script << "set -u\n"
               << "timeout 400 '" << KAELUN_BINARY << "' --seed 5 --data-dir " << quoted(dir / "data")
               << " --report " << quoted(dir / "r.json") << " &\ngame=$!\n"
               << "w=''\nfor _ in $(seq 300); do w=$(xdotool search --name '^Kaelun$' 2>/dev/null | head -1); "
               << "[ -n \"$w\" ] && break; sleep 0.1; done\n"
               << "[ -n \"$w\" ] || { echo 'no Kaelun window appeared' >&2; kill $game; wait $game; exit 1; }\n"
               << "act() { xdotool \"$@\" >/dev/null 2>&1 || true; }\n"
               << "act windowfocus --sync \"$w\"\nsleep 1\n"
               << xdotoolLines() << "sleep 1\nkill -TERM $game\nwait $game\n";
    }
    RunResult played = shell("xvfb-run -a -n " + std::to_string(700 + getpid() % 99) +
                             " -s '-screen 0 1024x768x24' bash " + quoted(dir / "keys.sh"));
    ASSERT_EQ(played.status, 0) << played.output;
    expectTheProgressOfATouchPlayer(dir / "r.json");
}
