// Skeleton XML never crashes the armature reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/armature/ArmatureParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)engine::parseSkeleton(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    return 0;
}
