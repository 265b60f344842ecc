/*
 * Reads pictures into tightly packed RGBA and writes them as PNG. probe checks a PNG's chunks and
 * checksums without unpacking its pixels and leaves other formats to the base class; decode hands
 * the bytes to SDL_image and converts the result. encodePng goes the other way: it filters the
 * rows, compresses them with zlib and frames them as three chunks. savePng writes that result to a
 * file, and installImageDecoder makes this decoder the one TextureCache uses.
 */
#include "engine/platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened before the shift, as a top byte of 0x80 or more would overflow int. 00 00
// 03 20 gives 800.
uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// A true result also promises the 8 bytes that checkPng skips before it first subtracts its
// position from the size.
bool isPng(std::string_view bytes) {
    return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// The header's depth and colour type pair, compression, filter and interlace methods.
bool headerFieldsValid(const unsigned char* h) {
    const int depth = h[8], colour = h[9];
    bool pair = false;
    switch (colour) {
        case 0: pair = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
        case 3: pair = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
        case 2: case 4: case 6: pair = depth == 8 || depth == 16; break;
        default: break;
    }
    return pair && h[10] == 0 && h[11] == 0 && h[12] <= 1;
}

// Walks the chunks of a PNG: each must fit the file and match its checksum; the first
// is a valid header, image data follows, and the file ends with the end marker.
Result<ImageSize> checkPng(std::string_view bytes, const std::string& shown) {
    using R = Result<ImageSize>;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = sizeof kPngSignature;
    ImageSize size;
    bool header = false, imageData = false, palette = false, colourIndexed = false;
    while (true) {
        // 12 bytes is the smallest chunk: length, type and checksum of 4 each, with no data.
        if (bytes.size() - at < 12) return R::failure(shown + ": PNG is cut short");
        const uint32_t length = bigEndian(data + at);
        // Subtracting keeps the test right for a length near the 32-bit limit, where adding 12
        // first could wrap a 32-bit size.
        if (length > bytes.size() - at - 12) return R::failure(shown + ": PNG is cut short");
        const unsigned char* type = data + at + 4;
        // The checksum covers type and data but not the length field, hence length + 4.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
        if (crc != bigEndian(type + 4 + length)) return R::failure(shown + ": PNG is damaged (checksum)");
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (!header) {
            if (name != "IHDR" || length != 13 || !headerFieldsValid(type + 4))
                return R::failure(shown + ": PNG has no valid header");
            size.width = static_cast<int>(bigEndian(type + 4));
            size.height = static_cast<int>(bigEndian(type + 8));
            // A size of 2^31 or more turns negative in the cast and is refused here along with
            // zero.
            if (size.width <= 0 || size.height <= 0) return R::failure(shown + ": PNG has no valid header");
            colourIndexed = type[13] == 3;
            header = true;
        } else if (name == "PLTE") {
            palette = true;
        } else if (name == "IDAT") {
            imageData = true;
        } else if (name == "IEND") {
            if (!imageData || (colourIndexed && !palette)) return R::failure(shown + ": PNG has no image data");
            return size;
        }
        // The length test above keeps at within the file, so the next subtraction cannot wrap.
        // After the 13-byte header it moves from 8 to 33. A file without an end marker runs into
        // the cut-short failure.
        at += 12 + length;
    }
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void appendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t length) {
    putBigEndian(out, static_cast<uint32_t>(length));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (length > 0) out.insert(out.end(), data, data + length);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + start, static_cast<uInt>(length + 4));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

// Each row as PNG's "up" filter: the difference to the row above, which turns the flat
// and repeated areas of a game screen into runs of zeros for the compressor.
std::vector<uint8_t> filteredRows(const Image& image) {
    const size_t stride = static_cast<size_t>(image.width) * 4;
    // One extra byte a row names its filter: 800x480 needs 480 * 3201 = 1536480 bytes.
    std::vector<uint8_t> rows(static_cast<size_t>(image.height) * (stride + 1));
    for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
        uint8_t* out = &rows[y * (stride + 1)];
        const uint8_t* row = &image.rgba[y * stride];
        if (y == 0) {
            out[0] = 0;  // none
            std::memcpy(out + 1, row, stride);
            continue;
        }
        out[0] = 2;  // up
        const uint8_t* above = row - stride;
        // The difference wraps at 256 and the reader's sum wraps back: 5 below 10 is stored as
        // 251, and 251 + 10 gives 5.
        for (size_t x = 0; x < stride; ++x) out[1 + x] = static_cast<uint8_t>(row[x] - above[x]);
    }
    return rows;
}

}  // namespace

Result<ImageSize> SdlImageDecoder::probe(std::string_view bytes, std::string_view name) const {
    if (isPng(bytes)) return checkPng(bytes, std::string(name));
    return ImageDecoder::probe(bytes, name);
}

Result<Image> SdlImageDecoder::decode(std::string_view bytes, std::string_view name) const {
    const std::string shown(name);
    if (bytes.empty()) return Result<Image>::failure(shown + ": empty picture file");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw whether or not it loads. rw only points into bytes, so the
    // caller's data must last through this call.
    SurfacePtr loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) return Result<Image>::failure(shown + ": not a readable picture (" + IMG_GetError() + ")");
    // PNGs with alpha come out as RGBA already: no second pass over the pixels.
    SurfacePtr rgba(loaded->format->format == SDL_PIXELFORMAT_RGBA32
                        ? std::move(loaded)
                        : SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)));
    if (!rgba) return Result<Image>::failure(shown + ": cannot convert picture (" + SDL_GetError() + ")");
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba.get());
    // Copied row by row because a surface may pad its rows, making pitch larger than width * 4.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * image.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

// Screenshots may be taken every frame: the fastest deflate level over "up"-filtered
// rows costs a few milliseconds where libpng's defaults through SDL_image took ~50.
Result<std::vector<uint8_t>> SdlImageDecoder::encodePng(const Image& image) const {
    using Out = Result<std::vector<uint8_t>>;
    // filteredRows reads the pixels without bounds checks and relies on this test.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return Out::failure("picture to encode has no pixels or a wrong size");
    }
    const std::vector<uint8_t> rows = filteredRows(image);
    // The bound covers the worst case, so the buffer cannot be too small; compress2 then sets
    // packedSize to the bytes really used.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) != Z_OK) {
        return Out::failure("PNG encoding failed: out of memory");
    }
    std::vector<uint8_t> png(kPngSignature, kPngSignature + sizeof kPngSignature);
    // Signature 8, header chunk 25, and 12 around each of the other two make 57 bytes, so 64 extra
    // spares the appends any regrowth.
    png.reserve(packedSize + 64);
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(static_cast<uint32_t>(image.width) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(image.height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits a channel
    header[9] = 6;  // RGBA; compression, filter and interlace methods stay 0
    appendChunk(png, "IHDR", header, sizeof header);
    appendChunk(png, "IDAT", packed.data(), packedSize);
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

void installImageDecoder() {
    // A repeated call keeps the installed decoder; none, or one of another type, is replaced.
    if (!dynamic_cast<const SdlImageDecoder*>(TextureCache::getImageDecoder())) {
        TextureCache::setImageDecoder(std::make_shared<SdlImageDecoder>());
    }
}

Status savePng(const Image& image, const std::string& path) {
    // Encoding comes first, so a picture that fails to encode leaves an existing file untouched.
    auto png = SdlImageDecoder().encodePng(image);
    if (!png.ok()) return Status::failure(path + ": " + png.error());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.value().data()), static_cast<std::streamsize>(png.value().size()));
    // Closed before the test so that errors from the last flush count too; a failed open also
    // shows up there.
    out.close();
    if (!out) return Status::failure(path + ": cannot write the screenshot");
    return success();
}

}  // namespace engine
