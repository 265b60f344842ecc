// A level folder's field map, whatever its bytes, never crashes the level reader: it is
// read and checked (properties, the enemies layer, templates, tileset names) beside a
// real tileset and template, and refused with its problems or read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "data/LevelFolder.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/storage/FileUtils.h"

namespace fs = std::filesystem;

namespace {

fs::path folder() {
    static const fs::path dir = [] {
        const fs::path d = fs::temp_directory_path() / ("kaelun-fuzz-level-" + std::to_string(::getpid()));
        fs::create_directories(d);
        const fs::path example = fs::path(KAELUN_SOURCE_DIR) / "examples/levels/fortress-duel";
        for (const char* f : {"fortress-road.tsx", "fortress-road.png", "guard.tx"})
            fs::copy_file(example / f, d / f, fs::copy_options::overwrite_existing);
        engine::installZlibInflater();
        engine::FileUtils::shared().setAssetRoot(fs::path(KAELUN_SOURCE_DIR) / "assets");
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path dir = folder();
    {
        std::ofstream out(dir / LevelFolder::kFieldFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)LevelFolder::read(dir);
    return 0;
}
