#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

#include "app/Language.h"
#include "data/ParamManager.h"

namespace {
bool toLong(const std::string& s, long long& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

const char* CommandLine::usage() {
    return "usage: kaelun [options]\n"
           "  (none)                 play in a window (800x480 design, stretched)\n"
           "  --headless             no window, no audio device; fixed 1/60 s steps\n"
           "  --frames N             stop after N frames\n"
           "  --seed N               seed every random source\n"
           "  --data-dir DIR         settings, inventory and reports (default ~/.local/share/kaelun)\n"
           "  --assets DIR           asset root (default: the installed or source-tree assets)\n"
           "  --start S-L            open the battle of scene S, level L\n"
           "  --autoplay             a built-in player bot plays\n"
           "  --campaign             the bot plays on until the game is completed\n"
           "  --bot-pace PACE        the bot's pace: perfect (default) or human\n"
           "  --script FILE          replay frame-stamped taps, drags and keys, or a recording\n"
           "  --record FILE          write this session's input to FILE, to replay with --script\n"
           "  --virtual-pad FILE     plug in a virtual controller playing the pad lines of FILE\n"
           "  --screenshot F:FILE    save frame F as PNG (repeatable)\n"
           "  --report FILE          write a JSON summary when the run ends\n"
           "  --inspect FILE         load one data file as the game would and print a summary\n"
           "  --inspect DIR          check a level folder and name every problem in it\n"
           "  --level DIR            play the level folder DIR (with --autoplay the bot plays it)\n"
           "  --export-level S-L DIR write campaign level S-L as a level folder DIR\n"
           "  --lang CODE            the texts' language: en, fr, de, es, pt-BR, ja, zh-CN\n"
           "                         (default: the settings screen's choice, else the locale's)\n"
           "  --version, --help\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    return parseWith(args, error, nullptr);
}

std::optional<CommandLine> CommandLine::parseLenient(const std::vector<std::string>& args, std::string& error,
                                                     std::vector<std::string>& unknown) {
    return parseWith(args, error, &unknown);
}

std::optional<CommandLine> CommandLine::parseWith(const std::vector<std::string>& args, std::string& error,
                                                  std::vector<std::string>* unknown) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto needValue = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // An empty value (an unset shell variable, most often) would silently mean "not given".
            if (args[i + 1].empty()) {
                error = a + " needs a value, not an empty one";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--campaign") {
            cl.campaign = cl.autoplay = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--frames") {
            if (!needValue(v)) return std::nullopt;
            if (!toLong(v, n) || n <= 0) {
                error = "--frames needs a positive number, not '" + v + "'";
                return std::nullopt;
            }
            cl.frames = static_cast<long>(n);
        } else if (a == "--seed") {
            if (!needValue(v)) return std::nullopt;
            if (!toLong(v, n)) {
                error = "--seed needs a number, not '" + v + "'";
                return std::nullopt;
            }
            cl.seed = n;
        } else if (a == "--bot-pace") {
            if (!needValue(v)) return std::nullopt;
            if (v != "perfect" && v != "human") {
                error = "--bot-pace needs perfect or human, not '" + v + "'";
                return std::nullopt;
            }
            cl.botPace = v == "human" ? BotPace::Human : BotPace::Perfect;
        } else if (a == "--data-dir") {
            if (!needValue(cl.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!needValue(cl.assetsDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!needValue(cl.script)) return std::nullopt;
        } else if (a == "--virtual-pad") {
            if (!needValue(cl.virtualPad)) return std::nullopt;
        } else if (a == "--record") {
            if (!needValue(cl.record)) return std::nullopt;
        } else if (a == "--report") {
            if (!needValue(cl.report)) return std::nullopt;
        } else if (a == "--inspect") {
            if (!needValue(cl.inspect)) return std::nullopt;
        } else if (a == "--lang") {
            if (!needValue(v)) return std::nullopt;
            const Language* l = language::find(v);
            if (!l) {
                error = "--lang needs one of en, fr, de, es, pt-BR, ja, zh-CN, not '" + v + "'";
                return std::nullopt;
            }
            cl.lang = l->code;
        } else if (a == "--level") {
            if (!needValue(cl.level)) return std::nullopt;
        } else if (a == "--start" || a == "--export-level") {
            if (!needValue(v)) return std::nullopt;
            auto dash = v.find('-');
            long long s = 0, l = 0;
            if (dash == std::string::npos || !toLong(v.substr(0, dash), s) || !toLong(v.substr(dash + 1), l) ||
                s < 0 || s >= ParamManager::getSceneCount() || l < 1) {
                error = a + " needs SCENE-LEVEL (scene 0 to " + std::to_string(ParamManager::getSceneCount() - 1) +
                        ", level from 1), not '" + v + "'";
                return std::nullopt;
            }
            // The level tables clamp, so a level past the scene's last would quietly play another.
            if (const int levels = ParamManager::getGameScene(static_cast<int>(s))->levelNum; l > levels) {
                error = a + " " + v + ": scene " + std::to_string(s) + " has levels 1 to " + std::to_string(levels);
                return std::nullopt;
            }
            if (a == "--start") {
                cl.start = std::make_pair(static_cast<int>(s), static_cast<int>(l));
            } else {
                cl.exportLevel = std::make_pair(static_cast<int>(s), static_cast<int>(l));
                if (!needValue(cl.exportDir)) return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!needValue(v)) return std::nullopt;
            auto colon = v.find(':');
            if (colon == std::string::npos || !toLong(v.substr(0, colon), n) || n < 1 || colon + 1 >= v.size()) {
                error = "--screenshot needs FRAME:FILE with a frame from 1, not '" + v + "'";
                return std::nullopt;
            }
            cl.screenshots[static_cast<long>(n)] = v.substr(colon + 1);
        } else if (unknown) {
            unknown->push_back(a.rfind("--", 0) == 0 ? a.substr(2) : a);
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) ++i;  // its value
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    if (!cl.level.empty() && cl.start) {
        error = "--level and --start both name the battle to open; give one";
        return std::nullopt;
    }
    if (cl.frames > 0 && !cl.screenshots.empty() && cl.screenshots.rbegin()->first > cl.frames) {
        error = "--screenshot " + std::to_string(cl.screenshots.rbegin()->first) + ":" + cl.screenshots.rbegin()->second +
                " lies after the run's end (--frames " + std::to_string(cl.frames) + ")";
        return std::nullopt;
    }
    return cl;
}
