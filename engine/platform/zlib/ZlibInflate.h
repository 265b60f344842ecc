#pragma once
// Decompression of zlib and gzip streams, the one place the engine reaches zlib.
// Tile maps use it for compressed layer data once installZlibInflater() has run
// (the application loop, the asset inspector and tools call it at start).

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/storage/Result.h"
#include "engine/tilemap/TileDataCodec.h"

namespace engine {

// The whole decompressed stream. Fails on a broken or truncated stream, on bytes after
// its end, and on output longer than `maxBytes` (a size the caller can hold).
Result<std::string> inflateBytes(std::string_view compressed, Compression format, size_t maxBytes);

// Hands inflateBytes to the tile-map loader (idempotent).
void installZlibInflater();

}  // namespace engine
