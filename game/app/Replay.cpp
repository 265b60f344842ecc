/*
 * Readies a replay in two steps. The recording's options are merged into the command line, after a
 * check that this build has the same version and rules; the stores are then brought to the profile
 * the recording began with. A script without a header, or a header without a profile, passes its
 * step unchanged.
 */
#include "app/Replay.h"

#include <limits>
#include <sstream>
#include <vector>

#include "app/ProfileReport.h"
#include "engine/core/Json.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Empty when `header` was recorded by `build`; otherwise why its replay would not match.
std::string otherBuild(const RecordingHeader& header, const BuildIdentity& build) {
    const std::string replayIt = " (replay it with the build that made it)";
    if (header.version != build.version)
        return "recorded by kaelun " + (header.version.empty() ? std::string("(unknown)") : header.version) +
               "; this is kaelun " + build.version + ", whose replay would not match" + replayIt;
    // Asked only once the versions agree, and before the comparison below, which would otherwise
    // report missing rules as different ones.
    if (header.rules.empty())
        return "recorded by an earlier build of kaelun " + header.version +
               " that did not name its rules; this build (rules " + build.rules +
               ") cannot tell whether its replay would match" + replayIt;
    if (header.rules != build.rules)
        return "recorded by a build of kaelun " + header.version + " with other rules and data (rules " +
               header.rules + "); this build's are " + build.rules + ", so its replay would not match" + replayIt;
    return {};
}

}  // namespace

bool adoptRecording(const InputScript& script, const BuildIdentity& build, CommandLine& cl, std::string& error,
                    std::string& note) {
    const RecordingHeader& header = script.header();
    if (!header.present) return true;
    // The assignment also clears `error` when the builds match.
    if (error = otherBuild(header, build); !error.empty()) return false;
    std::vector<std::string> words;
    std::istringstream in(header.options);
    for (std::string w; in >> w;) words.push_back(w);
    auto recorded = CommandLine::parse(words, error);
    if (!recorded) {
        error = "the recording's options: " + error;
        return false;
    }
    // What was typed wins; the recording fills only the gaps.
    if (!cl.seed) cl.seed = header.seed;
    // A typed start or level keeps out both recorded ones. If the recorded start is taken here,
    // the next line sees it and leaves the level empty, so the two are not mixed.
    if (!cl.start && cl.level.empty()) cl.start = recorded->start;
    if (cl.level.empty() && !cl.start) cl.level = recorded->level;
    // Either side can switch these on, so a recorded autoplay cannot be turned off from the
    // command line.
    cl.autoplay = cl.autoplay || recorded->autoplay;
    cl.campaign = cl.campaign || recorded->campaign;
    // Unlike the seed, the recorded pace replaces a typed one, since a bot at another pace would
    // play differently.
    if (recorded->autoplay) cl.botPace = recorded->botPace;
    if (cl.frames == 0 && header.end > 0) cl.frames = header.end;
    if (cl.frames == 0) {
        // Cut short by a crash or a kill: the session's length is lost, so the replay
        // ends a little after the last thing it knows the player did.
        const long last = script.lastEventFrame();
        // The sum is capped because overflowing a signed long is undefined.
        cl.frames = last > std::numeric_limits<long>::max() - kFramesAfterLastEvent ? std::numeric_limits<long>::max()
                                                                                    : last + kFramesAfterLastEvent;
        note = "the recording has no '# end' line (its session was cut short); the replay ends at frame " +
               std::to_string(cl.frames) + ", " + std::to_string(kFramesAfterLastEvent / 60) +
               " s after its last input";
    }
    return true;
}

// The recording's profile is compared with this as text, so both must come from the same writer,
// with the same key order and number format.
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
    // The order matters: nothing is restored unless the stores are unused. The last comparison
    // catches whatever the restore did not reproduce exactly, such as a name the tables lack.
    return unused && restoreProfileJson(header.profile) && header.profile == storedProfileLine();
}
