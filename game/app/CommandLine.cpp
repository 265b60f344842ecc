/*
 * Turns the words of a command line into a CommandLine, driven by one table whose rows pair an
 * option with a function that applies it and one that writes it back. Both public parsers run
 * through parseWith(), which looks a name up, gathers as many values as the row asks for and hands
 * them to the row's apply function. That function checks the text, fills its field or leaves one
 * line in `error`, and the first failure ends the parse. Checks between options wait until the
 * arguments are used up, so their order does not matter. The help text and a recording's options
 * come from the same rows.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "app/Language.h"
#include "data/ParamManager.h"

namespace {

using Values = std::vector<std::string>;

// Accepts a string only when the whole of it is one decimal number: "12" gives 12, "12x" fails
// because `end` stops at the x. On failure `out` keeps its old value.
bool toLong(const std::string& s, long long& out) {
    // strtoll reads an empty string as 0 with `end` on the terminator, so it would pass the test
    // below.
    if (s.empty()) return false;
    // strtoll sets errno on overflow but does not reset it on success; a value left by an earlier
    // call would look like a failure here.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// The result is false in every case, so an apply function can set the message and fail in one
// return statement.
bool refuse(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// SCENE-LEVEL within the level tables (which clamp, so a level past a scene's last would
// quietly play another one).
bool sceneLevel(const char* option, const std::string& v, std::pair<int, int>& out, std::string& error) {
    // The split is at the first dash: "2-3" gives scene 2, level 3, while "-1-2" leaves an empty
    // scene and is refused.
    auto dash = v.find('-');
    long long s = 0, l = 0;
    // The scene's range is settled here, before the scene is looked up by that number below.
    if (dash == std::string::npos || !toLong(v.substr(0, dash), s) || !toLong(v.substr(dash + 1), l) || s < 0 ||
        s >= ParamManager::getSceneCount() || l < 1)
        return refuse(error, std::string(option) + " needs SCENE-LEVEL (scene 0 to " +
                                 std::to_string(ParamManager::getSceneCount() - 1) + ", level from 1), not '" + v + "'");
    // The level is compared while still a long long, so a huge number is refused rather than cut
    // down to an int that happens to fit.
    if (const int levels = ParamManager::getGameScene(static_cast<int>(s))->levelNum; l > levels)
        return refuse(error, std::string(option) + " " + v + ": scene " + std::to_string(s) + " has levels 1 to " +
                                 std::to_string(levels));
    // Written last, so a refused value leaves `out` untouched. Both numbers are known to fit an
    // int by now.
    out = {static_cast<int>(s), static_cast<int>(l)};
    return true;
}

// The field is a template argument, so each use in the table is a plain function that fits the
// row's apply pointer without a capture.
template <bool CommandLine::*field>
bool applySwitch(CommandLine& cl, const Values&, std::string&) {
    cl.*field = true;
    return true;
}

// v[0] exists because the rows using this ask for one value and parseWith() gathers that many
// before it calls.
template <std::string CommandLine::*field>
bool applyText(CommandLine& cl, const Values& v, std::string&) {
    cl.*field = v[0];
    return true;
}

bool applyFrames(CommandLine& cl, const Values& v, std::string& error) {
    long long n = 0;
    // Zero is refused too, since 0 in `frames` already stands for a run without a limit.
    if (!toLong(v[0], n) || n <= 0) return refuse(error, "--frames needs a positive number, not '" + v[0] + "'");
    cl.frames = static_cast<long>(n);
    return true;
}

bool applySeed(CommandLine& cl, const Values& v, std::string& error) {
    long long n = 0;
    // Negative numbers and 0 are valid seeds; the field is an optional, so a seed of 0 differs
    // from none given.
    if (!toLong(v[0], n)) return refuse(error, "--seed needs a number, not '" + v[0] + "'");
    cl.seed = n;
    return true;
}

bool applyStart(CommandLine& cl, const Values& v, std::string& error) {
    std::pair<int, int> at;
    if (!sceneLevel("--start", v[0], at, error)) return false;
    cl.start = at;
    return true;
}

// Reads two values, which its row's count of 2 guarantees: "--export-level 1-2 out" gives the pair
// (1, 2) and the folder "out".
bool applyExportLevel(CommandLine& cl, const Values& v, std::string& error) {
    std::pair<int, int> at;
    if (!sceneLevel("--export-level", v[0], at, error)) return false;
    cl.exportLevel = at;
    cl.exportDir = v[1];
    return true;
}

bool applyLang(CommandLine& cl, const Values& v, std::string& error) {
    const Language* l = language::find(v[0]);
    if (!l) return refuse(error, "--lang needs one of en, fr, de, es, pt-BR, ja, zh-CN, not '" + v[0] + "'");
    // Keeps the code of the language entry that was found, not the text as typed.
    cl.lang = l->code;
    return true;
}

bool applyCampaign(CommandLine& cl, const Values&, std::string&) {
    // A campaign is played by the bot, so it switches autoplay on as well; writtenAutoplay() and
    // writtenBotPace() count on the two being set together.
    cl.campaign = cl.autoplay = true;
    return true;
}

bool applyBotPace(CommandLine& cl, const Values& v, std::string& error) {
    // After this test only the two known words are left, so the choice below needs no third case.
    if (v[0] != "perfect" && v[0] != "human") return refuse(error, "--bot-pace needs perfect or human, not '" + v[0] + "'");
    cl.botPace = v[0] == "human" ? BotPace::Human : BotPace::Perfect;
    return true;
}

bool applyScreenshot(CommandLine& cl, const Values& v, std::string& error) {
    auto colon = v[0].find(':');
    long long n = 0;
    // The first colon ends the frame, so "60:a:b.png" saves frame 60 as "a:b.png". A colon with
    // nothing after it is refused.
    if (colon == std::string::npos || !toLong(v[0].substr(0, colon), n) || n < 1 || colon + 1 >= v[0].size())
        return refuse(error, "--screenshot needs FRAME:FILE with a frame from 1, not '" + v[0] + "'");
    // Repeated options add up by frame; a second file for the same frame replaces the first.
    cl.screenshots[static_cast<long>(n)] = v[0].substr(colon + 1);
    return true;
}

// Fills the last column of rows a recording does not keep, so that column holds no null pointer.
std::string notRecorded(const CommandLine&) { return ""; }

std::string writtenStart(const CommandLine& cl) {
    return cl.start ? "--start " + std::to_string(cl.start->first) + "-" + std::to_string(cl.start->second) : "";
}
// The header's options are words: a folder named with blanks is given again at replay.
std::string writtenLevel(const CommandLine& cl) {
    return !cl.level.empty() && cl.level.find_first_of(" \t\n") == std::string::npos ? "--level " + cl.level : "";
}
// Left out for a campaign, because "--campaign" alone sets both flags again at replay.
std::string writtenAutoplay(const CommandLine& cl) { return cl.autoplay && !cl.campaign ? "--autoplay" : ""; }
std::string writtenCampaign(const CommandLine& cl) { return cl.campaign ? "--campaign" : ""; }
// Perfect is the default and needs no words. Without autoplay the pace is not written at all.
std::string writtenBotPace(const CommandLine& cl) {
    return cl.autoplay && cl.botPace == BotPace::Human ? "--bot-pace human" : "";
}

using Option = CommandLine::Option;

// In --help's order. A recording writes its options in this order too.
const std::vector<Option> kOptions = {
    // name, value, values, help, recorded, from an address, apply, written
    {"--headless", nullptr, 0, "no window, no audio device; fixed 1/60 s steps", false, true,
     applySwitch<&CommandLine::headless>, notRecorded},
    {"--frames", "N", 1, "stop after N frames", false, true, applyFrames, notRecorded},
    {"--seed", "N", 1, "seed every random source", false, true, applySeed, notRecorded},
    {"--data-dir", "DIR", 1, "settings, inventory and reports (default ~/.local/share/kaelun)", false, false,
     applyText<&CommandLine::dataDir>, notRecorded},
    {"--assets", "DIR", 1, "asset root (default: the installed or source-tree assets)", false, false,
     applyText<&CommandLine::assetsDir>, notRecorded},
    {"--start", "S-L", 1, "open the battle of scene S, level L", true, true, applyStart, writtenStart},
    {"--level", "DIR", 1, "play the level folder DIR (with --autoplay the bot plays it)", true, true,
     applyText<&CommandLine::level>, writtenLevel},
    {"--autoplay", nullptr, 0, "a built-in player bot plays", true, true, applySwitch<&CommandLine::autoplay>,
     writtenAutoplay},
    {"--campaign", nullptr, 0, "the bot plays on until the game is completed", true, true, applyCampaign,
     writtenCampaign},
    {"--bot-pace", "PACE", 1, "the bot's pace: perfect (default) or human", true, true, applyBotPace, writtenBotPace},
    {"--script", "FILE", 1, "replay frame-stamped taps, drags and keys, or a recording", false, false,
     applyText<&CommandLine::script>, notRecorded},
    {"--virtual-pad", "FILE", 1, "plug in a virtual controller playing the pad lines of FILE", false, false,
     applyText<&CommandLine::virtualPad>, notRecorded},
    {"--record", "FILE", 1, "write this session's input to FILE, to replay with --script", false, true,
     applyText<&CommandLine::record>, notRecorded},
    {"--screenshot", "F:FILE", 1, "save frame F as PNG (repeatable)", false, false, applyScreenshot, notRecorded},
    {"--report", "FILE", 1, "write a JSON summary when the run ends", false, true, applyText<&CommandLine::report>,
     notRecorded},
    {"--inspect", "FILE", 1, "load one data file as the game would and print a summary", false, false,
     applyText<&CommandLine::inspect>, notRecorded},
    {"--inspect", "DIR", 1, "check a level folder and name every problem in it", false, false, nullptr, notRecorded},
    {"--export-level", "S-L DIR", 2, "write campaign level S-L as a level folder DIR", false, false, applyExportLevel,
     notRecorded},
    {"--lang", "CODE", 1,
     "the texts' language: en, fr, de, es, pt-BR, ja, zh-CN\n(default: the settings screen's choice, else the locale's)",
     false, true, applyLang, notRecorded},
    {"--version", nullptr, 0, nullptr, false, false, applySwitch<&CommandLine::version>, notRecorded},
    {"--help", nullptr, 0, nullptr, false, false, applySwitch<&CommandLine::help>, notRecorded},
};

}  // namespace

const std::vector<CommandLine::Option>& CommandLine::options() { return kOptions; }

// "-h" is the one short form, turned into "--help" before the search. Rows without an apply
// function only carry help text, so the second "--inspect" row is passed over. The result points
// into the static table, and is null for an unknown name.
const CommandLine::Option* CommandLine::find(const std::string& name) {
    const std::string canonical = name == "-h" ? std::string("--help") : name;
    for (const Option& o : kOptions)
        if (o.apply && canonical == o.name) return &o;
    return nullptr;
}

std::string CommandLine::usage() {
    std::string out = "usage: kaelun [options]\n";
    // A help text's further lines (after a line break) stand under its first.
    auto line = [&out](std::string left, const std::string& help) {
        // Pads the left part to 23 characters, or by one blank when it is longer. With the two
        // blanks in front, help texts start after 25 characters: "--frames N" gets 13 blanks.
        left.resize(std::max<size_t>(left.size() + 1, 23), ' ');
        std::string text = help;
        // Each line break is followed by 25 blanks, to match that column. The step of 26 passes
        // the break and the inserted blanks, so the search goes on in the text itself.
        for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 26) text.insert(at + 1, 25, ' ');
        out += "  " + left + text + "\n";
    };
    line("(none)", "play in a window (800x480 design, stretched)");
    for (const Option& o : kOptions)
        if (o.help) line(o.valueName ? std::string(o.name) + " " + o.valueName : o.name, o.help);
    // These two rows have no help text, so the loop passes them by and this line names them.
    out += "  --version, --help\n";
    return out;
}

// With a null `ignored` a bare "--" is not a separator; it is looked up like any other name and
// refused as unknown.
std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    return parseWith(args, error, nullptr);
}

std::optional<CommandLine> CommandLine::parseAddress(const std::vector<std::string>& args, std::string& error,
                                                     std::vector<std::string>& ignored) {
    return parseWith(args, error, &ignored);
}

// Shared by both entry points; `ignored` is null for an ordinary command line. The result is built
// in a local, so a failure part way through hands back nothing of what was already applied.
std::optional<CommandLine> CommandLine::parseWith(const std::vector<std::string>& args, std::string& error,
                                                  std::vector<std::string>* ignored) {
    CommandLine cl;
    bool fromAddress = false;  // past the "--" of a page's command line
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        // Only the first "--" switches to the address part; from there on fromAddress stays true.
        if (ignored && name == "--" && !fromAddress) {
            fromAddress = true;
            continue;
        }
        std::optional<std::string> joined;
        // The split is at the first '=', so "--level=a=b" has the value "a=b". The value is copied
        // out before the name is shortened.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            joined = name.substr(eq + 1);
            name.resize(eq);
        }
        const Option* option = find(name);
        // `ignored` can be used without a null test inside, because fromAddress is set only when
        // it is not null.
        if (fromAddress && (!option || !option->fromAddress)) {
            ignored->push_back(name.rfind("--", 0) == 0 ? name.substr(2) : name);
            if (!joined && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) ++i;  // its value
            continue;
        }
        if (!option) {
            error = "unknown option '" + name + "' (see --help)";
            return std::nullopt;
        }
        if (option->values == 0 && joined) {
            error = name + " takes no value";
            return std::nullopt;
        }
        Values values;
        if (joined) values.push_back(*joined);
        // A joined value counts as the first, so "--export-level=1-2 out" takes one more argument.
        // Arguments are taken as they stand, even with a leading dash, which lets "--seed -5"
        // work.
        while (static_cast<int>(values.size()) < option->values) {
            if (i + 1 >= args.size()) {
                error = name + " needs " + (option->values > 1 ? std::string(option->valueName) : std::string("a value"));
                return std::nullopt;
            }
            values.push_back(args[++i]);
        }
        // An empty value (an unset shell variable, most often) would silently mean "not given".
        for (const std::string& v : values) {
            // Catches both spellings: "--script=" and "--script" followed by an empty argument.
            if (v.empty()) {
                error = name + " needs a value, not an empty one";
                return std::nullopt;
            }
        }
        if (!option->apply(cl, values, error)) return std::nullopt;
    }
    // The map is ordered by frame, so its last entry is the latest screenshot and the only one to
    // test. With --frames 100, frame 100 passes and 120 is refused.
    if (cl.frames > 0 && !cl.screenshots.empty() && cl.screenshots.rbegin()->first > cl.frames) {
        error = "--screenshot " + std::to_string(cl.screenshots.rbegin()->first) + ":" + cl.screenshots.rbegin()->second +
                " lies after the run's end (--frames " + std::to_string(cl.frames) + ")";
        return std::nullopt;
    }
    if (!cl.level.empty() && cl.start) {
        error = "--level and --start both name the battle to open; give one";
        return std::nullopt;
    }
    return cl;
}

// Rows that write nothing add no blank either. "--seed 7 --autoplay --start 2-3" comes out as
// "--start 2-3 --autoplay": the seed is not a recorded option, and the order is the table's.
std::string CommandLine::recordedOptions() const {
    std::string out;
    for (const Option& o : kOptions) {
        if (!o.recorded || !o.apply) continue;
        if (std::string w = o.written(*this); !w.empty()) out += (out.empty() ? "" : " ") + w;
    }
    return out;
}
