// Property lists (strings, sprite sheets, the settings file) never crash the reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/storage/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = engine::Plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (parsed.ok()) (void)engine::Plist::serialize(parsed.value());
    return 0;
}
