#pragma once
// Turns the text of a TMX layer's <data> element into tile gids: CSV, base64, and
// base64 of a zlib or gzip stream (decompressed by the inflater the platform installs;
// the engine above the platform knows no compression library).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Result.h"

namespace engine {

enum class Compression { None, Zlib, Gzip };

// Decompresses the whole stream; fails on broken or truncated data or output beyond
// `maxBytes`.
using Inflater = Result<std::string> (*)(std::string_view compressed, Compression format, size_t maxBytes);
void setInflater(Inflater inflater);
Inflater installedInflater();

// Standard base64 with optional padding; whitespace anywhere is skipped.
Result<std::string> decodeBase64(std::string_view text);

// Exactly `count` gids or an error saying what is wrong (the caller adds the file).
// CSV: decimal numbers separated by commas, whitespace allowed around them.
Result<std::vector<uint32_t>> decodeCsvGids(std::string_view text, size_t count);
// base64 of little-endian 32-bit words, optionally compressed.
Result<std::vector<uint32_t>> decodeBase64Gids(std::string_view text, Compression compression, size_t count);

}  // namespace engine
