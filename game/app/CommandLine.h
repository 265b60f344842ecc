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
    std::string record;  // write the session's input here, replayable with --script
    std::map<long, std::string> screenshots;  // frame → PNG path
    std::string report;
    std::string inspect;
    bool version = false;
    bool help = false;

    // Parses argv; on a bad option returns nothing and sets `error` to one line.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
