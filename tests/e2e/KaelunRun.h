#pragma once
// Runs the kaelun executable the way CI and players do, and reads its report.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/MiniJson.h"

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

inline testjson::Value report(const std::filesystem::path& p) { return testjson::parse(slurp(p)); }

// A report without the parts that depend on the machine rather than the game.
inline std::string gameplayOf(const std::filesystem::path& p) {
    testjson::Value r = report(p);
    std::ostringstream out;
    out << r["frames"].n << "|" << r["seed"].n << "|";
    for (const auto& s : r["scenes"].a) out << s.s << ",";
    for (const auto& l : r["levels"].a)
        out << l["scene"].n << "-" << l["level"].n << ":" << l["frames"].n << ":" << l["kills"].n << ":"
            << l["hero_damage_taken"].n << ":" << l["knockouts"].n << ":" << l["gold_gained"].n << ":"
            << l["cleared"].b << ";";
    for (const auto& [k, v] : r["profile"].o) out << k << "=" << v.n << v.b << ";";
    return out.str();
}

}  // namespace kaelun_run
