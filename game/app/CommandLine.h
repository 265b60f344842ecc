#pragma once
// The options of the kaelun executable.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"

struct CommandLine {
    bool headless = false;
    long frames = 0;  // 0: run until the game ends
    std::optional<long long> seed;
    std::string dataDir;
    std::string assetsDir;
    std::optional<std::pair<int, int>> start;  // scene, level
    bool autoplay = false;
    bool campaign = false;
    BotPace botPace = BotPace::Perfect;
    std::string script;
    // A virtual controller (SDL's) whose buttons and sticks follow the "pad" lines of this
    // script, heard as a real controller: controller play tested without one.
    std::string virtualPad;
    std::string record;  // write the session's input here, replayable with --script
    std::map<long, std::string> screenshots;  // frame → PNG path
    std::string report;
    std::string inspect;  // a data file, or a level folder
    std::string level;    // a level folder to play
    std::optional<std::pair<int, int>> exportLevel;  // scene, level to write as a level folder
    std::string exportDir;
    std::string lang;  // a language code; empty: the stored choice or the system's
    bool version = false;
    bool help = false;

    // Parses argv; on a bad option returns nothing and sets `error` to one line.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    // The same for a command line made from a web address, which carries tags of its
    // own (?utm_source=, ?fbclid=): an option the game does not know is skipped with
    // its value (the next argument, unless that is an option) and its name, without
    // the dashes, added to `unknown`. A known option with a bad value still fails.
    static std::optional<CommandLine> parseLenient(const std::vector<std::string>& args, std::string& error,
                                                   std::vector<std::string>& unknown);
    static const char* usage();

private:
    static std::optional<CommandLine> parseWith(const std::vector<std::string>& args, std::string& error,
                                                std::vector<std::string>* unknown);
};
