// Bitmap-font descriptions (text and XML forms) never crash the reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)engine::BMFontConfiguration::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.fnt");
    return 0;
}
