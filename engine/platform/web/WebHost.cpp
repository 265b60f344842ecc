#include "engine/platform/web/WebHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SaveErrors.h"

// EM_ASM names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace engine::web {
namespace {

// Name, inode, size and modification time of every file in the directory. A rename
// over a file (how the settings store saves) changes the inode even when the size and
// the millisecond clock do not.
std::string directorySignature(const std::filesystem::path& dir) {
    std::string signature;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) != 0) continue;
        signature += entry.path().filename().string();
        signature += ':' + std::to_string(st.st_ino) + ':' + std::to_string(st.st_size) + ':' +
                     std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + '\n';
    }
    return signature;
}

}  // namespace

void persistSavesIfChanged() {
    static std::string last;
    std::string now = directorySignature(FileUtils::shared().dataDirectory());
    if (now == last) return;
    last = std::move(now);
    EM_ASM({
        if (Module.kaelunPersist) Module.kaelunPersist();
    });
}

void announceRunEnded(int status) {
    EM_ASM({
        if (Module.kaelunRunEnded) Module.kaelunRunEnded($0);
    }, status);
}

void announceRunStarted() {
    EM_ASM({
        if (Module.kaelunRunStarted) Module.kaelunRunStarted();
    });
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void kaelun_saves_not_kept(const char* why) {
    engine::SaveErrors::report(std::string("browser storage: ") + (why ? why : "the copy failed"));
}

extern "C" EMSCRIPTEN_KEEPALIVE void kaelun_page_covered(int covered) {
    // The same window event a hidden tab sends, so the game rests the one way it knows.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = covered ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
    SDL_PushEvent(&event);
}

extern "C" EMSCRIPTEN_KEEPALIVE double kaelun_frames() {
    return static_cast<double>(engine::lastRunFrameStats().frames);
}
