#include "app/Replay.h"

#include <sstream>
#include <vector>

#include "app/ProfileReport.h"
#include "engine/core/Json.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/SettingsStore.h"

std::string optionsThatShapePlay(const CommandLine& cl) {
    std::string out;
    if (cl.start) out += "--start " + std::to_string(cl.start->first) + "-" + std::to_string(cl.start->second);
    // The header's options are words: a folder named with blanks is given again at replay.
    if (!cl.level.empty() && cl.level.find_first_of(" \t\n") == std::string::npos)
        out += std::string(out.empty() ? "" : " ") + "--level " + cl.level;
    if (cl.campaign) out += std::string(out.empty() ? "" : " ") + "--campaign";
    else if (cl.autoplay) out += std::string(out.empty() ? "" : " ") + "--autoplay";
    if (cl.autoplay && cl.botPace == BotPace::Human) out += " --bot-pace human";
    return out;
}

bool adoptRecording(const RecordingHeader& header, const std::string& version, CommandLine& cl,
                    std::string& error) {
    if (!header.present) return true;
    if (header.version != version) {
        error = "recorded by kaelun " + (header.version.empty() ? std::string("(unknown)") : header.version) +
                "; this is kaelun " + version + ", whose replay would not match (replay it with that version)";
        return false;
    }
    std::vector<std::string> words;
    std::istringstream in(header.options);
    for (std::string w; in >> w;) words.push_back(w);
    auto recorded = CommandLine::parse(words, error);
    if (!recorded) {
        error = "the recording's options: " + error;
        return false;
    }
    if (!cl.seed) cl.seed = header.seed;
    if (!cl.start && cl.level.empty()) cl.start = recorded->start;
    if (cl.level.empty() && !cl.start) cl.level = recorded->level;
    cl.autoplay = cl.autoplay || recorded->autoplay;
    cl.campaign = cl.campaign || recorded->campaign;
    if (recorded->autoplay) cl.botPace = recorded->botPace;
    if (cl.frames == 0) cl.frames = header.end;
    return true;
}

std::string storedProfileLine() {
    engine::JsonWriter w;
    writeProfileJson(w);
    return w.str();
}

bool startFromRecordedProfile(const RecordingHeader& header) {
    if (header.profile.empty() || header.profile == storedProfileLine()) return true;
    // A player's progress is never overwritten: only a directory that was never played in.
    const bool unused = engine::Inventory::shared().isEmpty() &&
                        engine::SettingsStore::shared().getBoolForKey("firstrun", true);
    return unused && restoreProfileJson(header.profile) && header.profile == storedProfileLine();
}
