// kaelun: the game's executable. Parses the options, prepares the stores, and runs the
// application in a window or headless; writes the run report at the end.

#include <cxxabi.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/Config.h"
#include "app/InputRecording.h"
#include "app/InputScript.h"
#include "app/Language.h"
#include "app/LevelExport.h"
#include "app/OutputPaths.h"
#include "app/ResMgr.h"
#include "app/Replay.h"
#include "app/RulesIdentity.h"
#include "app/RunReport.h"
#include "app/RunReportJson.h"
#include "battle/GameScene.h"
#include "data/LevelFolder.h"
#include "data/ParamManager.h"
#include "engine/core/DataErrors.h"
#include "engine/core/Director.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Application.h"
#include "engine/platform/Inspector.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SaveErrors.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/StorageQueue.h"
#include "screens/StartLogoScene.h"

#ifndef KAELUN_VERSION
#define KAELUN_VERSION "0.0.0"
#endif

namespace fs = std::filesystem;

namespace {

// Messages may quote a broken file (or an option's value), so they are made printable.
int fail(const std::string& message, int status = 1) {
    std::cerr << "kaelun: " << engine::printable(message) << "\n";
    return status;
}

// The asset root: --assets, else assets/ beside the executable or the installed
// share/kaelun/assets, else (for a run from the build tree only) the source tree's.
// An installed copy never falls back to the tree it was built from.
fs::path findAssets(const CommandLine& cl, const char* argv0) {
    if (!cl.assetsDir.empty()) return cl.assetsDir;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0);
    const fs::path installed = exe.parent_path().parent_path() / "share/kaelun/assets";
    for (const fs::path& candidate : {exe.parent_path() / "assets", installed}) {
        if (fs::exists(candidate / "fonts/strings.xml", ec)) return candidate;
    }
#if defined(KAELUN_SOURCE_ASSETS) && defined(KAELUN_BUILD_DIR)
    const fs::path buildDir = fs::weakly_canonical(KAELUN_BUILD_DIR, ec);
    const auto mismatch = std::mismatch(buildDir.begin(), buildDir.end(), exe.begin(), exe.end());
    if (mismatch.first == buildDir.end()) return KAELUN_SOURCE_ASSETS;
#endif
    return installed;
}

// The class name of the game's own scene or of the layer a plain scene wraps.
std::string sceneName(engine::Scene* scene) {
    engine::Node* own = scene;
    if (typeid(*scene) == typeid(engine::Scene) && !scene->getChildren().empty()) own = scene->getChildren().front();
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*own).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*own).name();
    std::free(demangled);
    return name;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

// A level folder with every problem in it, or exit status 1 and the problems, one a line
// (each names its file and line or object).
std::shared_ptr<const CustomLevel> readLevel(const std::string& folder, int& status) {
    engine::installZlibInflater();
    LevelReading reading = LevelFolder::read(folder);
    if (!reading.problems.empty()) {
        for (const std::string& problem : reading.problems) std::cerr << engine::printable(problem) << "\n";
        std::cerr << "kaelun: " << engine::printable(folder) << ": the level has " << reading.problems.size()
                  << (reading.problems.size() == 1 ? " problem" : " problems") << " and cannot be played\n";
        status = 1;
    }
    return reading.level;
}

// Says once, at start, what of the chosen language's texts the English ones stand in for.
void useLanguage(const std::string& code) {
    language::apply(code);
    const ResMgr* strings = ResMgr::getInstance();
    const std::string file = ResMgr::stringsFileFor(code);
    if (!strings->languageProblem().empty()) {
        std::cerr << "kaelun: " << engine::printable(strings->languageProblem()) << "; the texts stay English\n";
    } else if (const auto& missing = strings->missingKeys(); !missing.empty()) {
        std::string keys;
        for (const std::string& key : missing) keys += (keys.empty() ? "" : ", ") + key;
        std::cerr << "kaelun: " << file << " lacks " << missing.size() << " text(s), shown in English: "
                  << engine::printable(keys) << "\n";
    }
}

bool writeReport(const std::string& path, long long seed) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << runReportJson(seed, peakRssMb()) << "\n";
    return static_cast<bool>(out);
}

// ---- Start-up, step by step. A step that can end the run returns its status (fail()'s
// message already written); nothing means go on.
using Status = std::optional<int>;

// The options, from a typed command line or (in a browser) the page's address.
Status readOptions(const std::vector<std::string>& args, CommandLine& cl) {
    std::string error;
    // Links from elsewhere tag an address with keys of their own (?utm_source=,
    // ?fbclid=): those are named and skipped.
    std::vector<std::string> ignored;
    auto parsed = engine::commandLineIsAnAddress() ? CommandLine::parseAddress(args, error, ignored)
                                                   : CommandLine::parse(args, error);
    if (!ignored.empty()) {
        std::string names;
        for (const std::string& name : ignored) names += (names.empty() ? "" : ", ") + name;
        std::cerr << "kaelun: ignored in the address (not the game's options): " << engine::printable(names) << "\n";
    }
    if (!parsed) return fail(error, 2);
    cl = *parsed;
    return std::nullopt;
}

// What a run that plays nothing does: --help, --version, --inspect and --export-level.
Status answerWithoutPlaying(const CommandLine& cl, const char* argv0) {
    if (cl.help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    if (cl.version) {
        std::cout << "kaelun " << KAELUN_VERSION << " (rules " << rulesIdentity() << ")\n";
        return 0;
    }
    auto& files = engine::FileUtils::shared();
    files.setAssetRoot(findAssets(cl, argv0));
    std::string error;
    std::error_code fsError;
    if (!cl.inspect.empty() && fs::is_directory(cl.inspect, fsError)) {
        int status = 0;
        auto level = readLevel(cl.inspect, status);
        if (level) std::cout << LevelFolder::summaryJson(*level) << "\n";
        return status;
    }
    if (!cl.inspect.empty()) {
        std::string summary;
        if (!engine::inspectFile(cl.inspect, summary, error)) return fail(error);
        std::cout << summary << "\n";
        return 0;
    }
    if (!files.isFileExist("fonts/strings.xml"))
        return fail(files.fullPathForFilename("fonts/strings.xml").string() + ": missing (is --assets right?)");
    if (const std::string& problem = ResMgr::getInstance()->loadError(); !problem.empty()) return fail(problem);
    if (cl.exportLevel) {
        engine::installZlibInflater();
        if (!exportCampaignLevel(cl.exportLevel->first, cl.exportLevel->second, cl.exportDir, error)) return fail(error);
        return 0;
    }
    return std::nullopt;
}

// The data directory, the settings store and the inventory, refused when they cannot be
// used, do not belong together, or an output of the run would land on them.
Status openSaves(const CommandLine& cl) {
    auto& files = engine::FileUtils::shared();
    files.setDataDirectory(cl.dataDir.empty() ? engine::FileUtils::defaultDataDirectory() : fs::path(cl.dataDir));
    // Without a home the saves would land wherever the game happened to be started.
    if (files.dataDirectory().empty())
        return fail("no place for the saves: HOME is unset, empty or not absolute (and so is XDG_DATA_HOME); "
                    "set HOME or give --data-dir DIR");
    if (auto dir = files.ensureDataDirectory(); !dir.ok()) return fail(dir.error());
    if (std::string over = outputOverSaves(cl, files.dataDirectory()); !over.empty()) return fail(over, 2);
    auto& settings = engine::SettingsStore::configureShared(files.dataDirectory());
    if (settings.unreadable()) return fail(settings.openProblem());
    if (!settings.openProblem().empty()) std::cerr << "kaelun: " << settings.openProblem() << "\n";
    if (auto inv = engine::SqliteInventory::installShared(files.dataDirectory()); !inv.ok()) return fail(inv.error());
    if (std::string problem = AppDelegate::savesProblem(); !problem.empty()) return fail(problem);
    // From here on saves are written off the frame's thread, in order. A page without
    // threads writes synchronously (its file system is in memory until synced).
    if (engine::runnerHasThreads()) engine::StorageQueue::shared().start();
    return std::nullopt;
}

// --script: the input script, and for a recording the options and profile it was made with.
Status loadScript(CommandLine& cl, const BuildIdentity& thisBuild, InputScript& script) {
    if (cl.script.empty()) return std::nullopt;
    std::string error;
    auto text = engine::readWholeFile(cl.script, cl.script);
    if (!text.ok()) return fail(text.error());
    if (!script.parse(text.value(), error)) return fail(cl.script + ": " + error);
    std::string note;
    if (!adoptRecording(script, thisBuild, cl, error, note)) return fail(cl.script + ": " + error);
    if (!note.empty()) std::cerr << "kaelun: " << engine::printable(cl.script + ": " + note) << "\n";
    if (!startFromRecordedProfile(script.header()))
        std::cerr << "kaelun: " << cl.script << ": warning: the recorded session started from another profile "
                  << "than this data directory holds; the replay will not match\n";
    return std::nullopt;
}

// --level (after the recording's options, which may name it): the level folder to play.
Status loadLevel(const CommandLine& cl, std::shared_ptr<const CustomLevel>& level) {
    if (cl.level.empty()) return std::nullopt;
    int status = 0;
    level = readLevel(cl.level, status);
    if (!level) return status;
    return std::nullopt;
}

// --virtual-pad: the pad lines a virtual controller plays.
Status loadPadScript(const CommandLine& cl, InputScript& padScript) {
    if (cl.virtualPad.empty()) return std::nullopt;
    std::string error;
    auto text = engine::readWholeFile(cl.virtualPad, cl.virtualPad);
    if (!text.ok()) return fail(text.error());
    if (!padScript.parse(text.value(), error)) return fail(cl.virtualPad + ": " + error);
    return std::nullopt;
}

// The seed every random draw comes from: --seed, else the clock. A recorded session draws
// every chance from its seed, so its replay can draw the same.
long long seedRandom(const CommandLine& cl) {
    const long long seed = cl.seed ? *cl.seed : engine::wallClockMs();
    if (cl.seed || !cl.record.empty()) engine::Random::lockSeed(seed);
    else engine::Random::seed(seed);
    return seed;
}

// --record: the recording, opened with its header before the first frame.
Status openRecording(const CommandLine& cl, const BuildIdentity& thisBuild, long long seed,
                     std::unique_ptr<InputRecording>& recording) {
    if (cl.record.empty()) return std::nullopt;
    std::string error;
    recording = std::make_unique<InputRecording>();
    RecordingHeader header;
    header.version = thisBuild.version;
    header.rules = thisBuild.rules;
    header.seed = seed;
    header.options = cl.recordedOptions();
    header.profile = storedProfileLine();
    if (!recording->open(cl.record, header, error)) return fail(error);
    return std::nullopt;
}

// The run report follows every scene change and counts the frames of the battle being
// played, paused ones included.
void followRunForReport() {
    auto* director = engine::Director::getInstance();
    director->setSceneChangeListener([](engine::Scene* s) { RunReport::shared().recordScene(sceneName(s)); });
    director->getScheduler().schedule([](float) { RunReport::shared().noteFrame(); }, &RunReport::shared(),
                                      "report-frames", 0.f, engine::Scheduler::kRepeatForever, 0.f, false);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (Status rc = readOptions(std::vector<std::string>(argv + 1, argv + argc), cl)) return *rc;
    if (Status rc = answerWithoutPlaying(cl, argv[0])) return *rc;
    // A data file that fails to load ends the run with its message rather than playing on with holes.
    engine::DataErrors::setFatal(true);
    if (Status rc = openSaves(cl)) return *rc;
    // --lang, else the settings screen's choice, else the system's.
    useLanguage(language::choose(cl.lang, Config::getLanguage(), language::fromSystem(std::getenv)));
    const BuildIdentity thisBuild{KAELUN_VERSION, rulesIdentity()};
    InputScript script;
    if (Status rc = loadScript(cl, thisBuild, script)) return *rc;
    std::shared_ptr<const CustomLevel> customLevel;
    if (Status rc = loadLevel(cl, customLevel)) return *rc;
    InputScript padScript;
    if (Status rc = loadPadScript(cl, padScript)) return *rc;
    const long long seed = seedRandom(cl);
    std::unique_ptr<InputRecording> recording;
    if (Status rc = openRecording(cl, thisBuild, seed, recording)) return *rc;
    followRunForReport();

    AppDelegate app([&cl, &customLevel]() -> engine::Scene* {
        if (customLevel) return GameScene::scene(customLevel);
        if (cl.start) {
            auto [scene, level] = *cl.start;
            return GameScene::scene(ParamManager::getGameLevel(scene, level));
        }
        return StartLogoScene::scene();
    });

    std::unique_ptr<AutoPlayer> bot;
    std::unique_ptr<ScriptPlayer> scriptPlayer;
    if (cl.autoplay) bot = std::make_unique<AutoPlayer>(cl.campaign, cl.botPace);
    // The bot plays a custom level once: the run ends when it is left.
    if (bot && customLevel) bot->endRunAfterLevel();
    if (!cl.script.empty()) scriptPlayer = std::make_unique<ScriptPlayer>(script, recording.get());

    engine::RunOptions options;
    options.headless = cl.headless;
    options.frames = static_cast<uint64_t>(cl.frames);
    for (const auto& [frame, file] : cl.screenshots) options.screenshots[static_cast<uint64_t>(frame)] = file;
    options.inputListener = recording.get();
    for (const ScriptEvent& e : padScript.events())
        if (e.kind == ScriptEvent::Kind::Pad) options.virtualPad[static_cast<uint64_t>(e.frame)] = e.pad;
    options.beforeStep = [&](uint64_t frame) {
        if (scriptPlayer) scriptPlayer->deliver(static_cast<long>(frame));
        if (recording) recording->beforeStep(static_cast<long>(frame));
    };
    // After the last frame; a browser calls this from its event loop, not from here.
    options.finished = [&](int rc) {
        if (recording) recording->finish(static_cast<long>(engine::lastRunFrameStats().frames));
        if (engine::DataErrors::any()) rc = 1;  // its message went to stderr when it happened
        if (!options.screenshots.empty() && options.screenshots.rbegin()->first > engine::lastRunFrameStats().frames) {
            const auto& [frame, file] = *options.screenshots.rbegin();
            rc = fail(file + ": not written: the run ended at frame " + std::to_string(engine::lastRunFrameStats().frames) +
                      ", before frame " + std::to_string(frame));
        }
        // The game played on with the last good save; the run still did not keep its progress.
        engine::StorageQueue::shared().drain();
        if (engine::SaveErrors::any() && rc == 0) rc = 3;
        RunReport::shared().endLevel(false);
        if (!cl.report.empty() && !writeReport(cl.report, seed)) return fail(cl.report + ": cannot write the report");
        return rc;
    };
    return engine::runApplication(app, options);
}
