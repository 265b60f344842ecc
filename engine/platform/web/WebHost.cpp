#include "engine/platform/web/WebHost.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/storage/FileUtils.h"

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

}  // namespace engine::web
