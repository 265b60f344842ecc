#pragma once
// Runs the kaelun executable the way CI and players do, and reads its report.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace kaelun_run {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command line, output and errors together.
inline RunResult shell(const std::string& command) {
    RunResult r;
    std::string cmd = command + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline RunResult kaelun(const std::string& args) { return shell(std::string("'") + KAELUN_BINARY + "' " + args); }

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline nlohmann::json report(const std::filesystem::path& p) { return nlohmann::json::parse(slurp(p)); }

// A report without the parts that depend on the machine rather than the game. Every field
// named here must be there: a report that lost one throws rather than compares equal.
inline std::string gameplayOf(const std::filesystem::path& p) {
    const nlohmann::json r = report(p);
    std::ostringstream out;
    out << r.at("frames") << "|" << r.at("seed") << "|";
    for (const auto& s : r.at("scenes")) out << s << ",";
    for (const auto& l : r.at("levels"))
        out << l.at("scene") << "-" << l.at("level") << ":" << l.at("frames") << ":" << l.at("kills") << ":"
            << l.at("hero_damage_taken") << ":" << l.at("knockouts") << ":" << l.at("gold_gained") << ":"
            << l.at("cleared") << ";";
    for (const auto& [k, v] : r.at("profile").items()) out << k << "=" << v << ";";
    return out.str();
}

}  // namespace kaelun_run
