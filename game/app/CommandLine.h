#pragma once
// The options of the kaelun executable. Each is described once, in `CommandLine::options()`:
// its name, what value it takes, its help line, whether a recording keeps it and whether
// a web page's address may set it. `--help`, the parser, the manual page's check, the
// recording header and the page's address reader all read that one table.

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

    // One option of the table.
    struct Option {
        const char* name;       // "--frames"
        const char* valueName;  // "N", "S-L DIR"; nullptr for a switch
        int values;             // how many values follow it (0, 1 or 2)
        const char* help;       // the line --help prints; nullptr for none
        bool recorded;          // a recording keeps it: it shapes what happens in play
        bool fromAddress;       // a web page's address may set it (?name=value)
        // Takes the values into `cl`; false with one line in `error`. Null: a second
        // help line of the option above it.
        bool (*apply)(CommandLine& cl, const std::vector<std::string>& values, std::string& error);
        // For a recorded option: how `cl` has it on a command line, or "" when it is not set.
        std::string (*written)(const CommandLine& cl);
    };
    static const std::vector<Option>& options();
    static const Option* find(const std::string& name);

    // Parses argv ("--name value" or "--name=value"); on a bad option returns nothing and
    // sets `error` to one line.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    // A web page's command line: its own options, then "--", then the address's. What
    // follows "--" is read as an address is: an option the game does not know, or one
    // an address may not set, is skipped with its value (the next argument, unless that
    // is an option) and its name, without the dashes, added to `ignored`. A known option
    // with a bad value still fails. Without "--" it reads as parse() does.
    static std::optional<CommandLine> parseAddress(const std::vector<std::string>& args, std::string& error,
                                                   std::vector<std::string>& ignored);
    static std::string usage();
    // The recorded options, as they are typed on a command line.
    std::string recordedOptions() const;

private:
    static std::optional<CommandLine> parseWith(const std::vector<std::string>& args, std::string& error,
                                                std::vector<std::string>* ignored);
};
