/*
 * Decodes layer text into exactly the number of gids the layer needs, or explains what does not
 * fit. The CSV path scans the text directly, while the base64 path decodes to bytes, inflates them
 * if required and then joins every four bytes into a gid. Inflation goes through one process-wide
 * function pointer, which must be set before compressed data is decoded.
 */
#include "engine/tilemap/TileDataCodec.h"

#include <cctype>

namespace engine {
namespace {

// Keeping the pointer as a local static means it is initialised on first use, whatever the order
// in which other globals are set up.
Inflater& inflaterSlot() {
    static Inflater slot = nullptr;
    return slot;
}

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string countMismatch(size_t got, size_t want, const char* unit) {
    return "layer data holds " + std::to_string(got) + " " + unit + ", the layer needs " + std::to_string(want);
}

}  // namespace

void setInflater(Inflater inflater) { inflaterSlot() = inflater; }
Inflater installedInflater() { return inflaterSlot(); }

Result<std::string> decodeBase64(std::string_view text) {
    using R = Result<std::string>;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int held = 0;
    size_t padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) return R::failure("base64 data continues after its padding");
        const int v = base64Value(static_cast<unsigned char>(c));
        if (v < 0) return R::failure(std::string("base64 data holds the character '") + c + "'");
        // Each character adds 6 bits, and a byte is taken from the top once 8 are held. For "TW"
        // the values 19 and 22 give 1238 with 12 bits held; shifting right by 4 yields 77, the
        // letter M, and 4 bits wait for the next character. Older bits fall off the top
        // harmlessly, since only the low ones are read.
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    // A lone sextet cannot make a byte: the text was cut in the middle of a group.
    if (held >= 6 || padding > 2) return R::failure("base64 data is truncated");
    return out;
}

Result<std::vector<uint32_t>> decodeCsvGids(std::string_view text, size_t count) {
    using R = Result<std::vector<uint32_t>>;
    std::vector<uint32_t> gids;
    gids.reserve(count);
    size_t i = 0;
    const size_t n = text.size();
    auto skipSpace = [&] { while (i < n && isSpace(text[i])) ++i; };
    skipSpace();
    // Blank text is valid only for a layer of zero tiles.
    if (i == n) return count == 0 ? R(gids) : R::failure(countMismatch(0, count, "tiles"));
    while (true) {
        skipSpace();
        uint64_t v = 0;
        const size_t start = i;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + static_cast<uint64_t>(text[i] - '0');
            // Testing after every digit keeps the value far below the 64-bit limit, however long
            // the run of digits is.
            if (v > 0xFFFFFFFFull) return R::failure("CSV tile number out of range at entry " + std::to_string(gids.size() + 1));
            ++i;
        }
        if (i == start) return R::failure("CSV layer data has no number at entry " + std::to_string(gids.size() + 1));
        // Stops at the first surplus entry, so overlong text cannot grow the list beyond the
        // expected count.
        if (gids.size() == count) return R::failure(countMismatch(count + 1, count, "tiles (or more)"));
        gids.push_back(static_cast<uint32_t>(v));
        skipSpace();
        if (i == n) break;
        if (text[i] != ',') {
            return R::failure(std::string("CSV layer data holds '") + text[i] + "' after entry " + std::to_string(gids.size()));
        }
        ++i;
        skipSpace();
        if (i == n) break;  // Tiled tolerates a trailing comma
    }
    if (gids.size() != count) return R::failure(countMismatch(gids.size(), count, "tiles"));
    return gids;
}

Result<std::vector<uint32_t>> decodeBase64Gids(std::string_view text, Compression compression, size_t count) {
    using R = Result<std::vector<uint32_t>>;
    auto bytes = decodeBase64(text);
    if (!bytes.ok()) return R::failure(bytes.error());
    std::string raw = std::move(bytes.value());
    const size_t wanted = count * 4;
    if (compression != Compression::None) {
        Inflater inflater = installedInflater();
        if (!inflater) return R::failure("compressed layer data, but no decompressor is installed");
        // The expected byte count is also the output limit handed to the inflater.
        auto inflated = inflater(raw, compression, wanted);
        if (!inflated.ok()) return R::failure(inflated.error());
        raw = std::move(inflated.value());
    }
    if (raw.size() != wanted) return R::failure(countMismatch(raw.size(), wanted, "bytes"));
    std::vector<uint32_t> gids(count);
    for (size_t k = 0; k < count; ++k) {
        const auto* p = reinterpret_cast<const unsigned char*>(raw.data() + k * 4);
        // Joining the bytes lowest first gives the same gid on any host byte order. The top byte
        // is widened to unsigned before its shift, because a set high bit would not fit a signed
        // int.
        gids[k] = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    return gids;
}

}  // namespace engine
