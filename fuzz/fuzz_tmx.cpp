// Tiled maps in every layer encoding never crash the loader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/tilemap/TMXMapInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)engine::TMXMapInfo::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.tmx");
    return 0;
}
