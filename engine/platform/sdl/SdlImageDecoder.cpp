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

// An SDL stream that appends to a byte vector, so a PNG can be made in memory.
struct VectorSink {
    std::vector<uint8_t>* bytes;
    size_t position = 0;
};

size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    const size_t n = size * count;
    if (sink->position + n > sink->bytes->size()) sink->bytes->resize(sink->position + n);
    std::memcpy(sink->bytes->data() + sink->position, data, n);
    sink->position += n;
    return count;
}

Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0
                : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink->position)
                                        : static_cast<Sint64>(sink->bytes->size());
    const Sint64 to = base + offset;
    if (to < 0) return -1;
    sink->position = static_cast<size_t>(to);
    return to;
}

Sint64 sinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<VectorSink*>(rw->hidden.unknown.data1)->bytes->size());
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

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
        if (bytes.size() - at < 12) return R::failure(shown + ": PNG is cut short");
        const uint32_t length = bigEndian(data + at);
        if (length > bytes.size() - at - 12) return R::failure(shown + ": PNG is cut short");
        const unsigned char* type = data + at + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
        if (crc != bigEndian(type + 4 + length)) return R::failure(shown + ": PNG is damaged (checksum)");
        const std::string_view name(reinterpret_cast<const char*>(type), 4);
        if (!header) {
            if (name != "IHDR" || length != 13 || !headerFieldsValid(type + 4))
                return R::failure(shown + ": PNG has no valid header");
            size.width = static_cast<int>(bigEndian(type + 4));
            size.height = static_cast<int>(bigEndian(type + 8));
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
        at += 12 + length;
    }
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
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * image.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

Result<std::vector<uint8_t>> SdlImageDecoder::encodePng(const Image& image) const {
    using Out = Result<std::vector<uint8_t>>;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        return Out::failure("picture to encode has no pixels or a wrong size");
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                          image.width, image.height, 32, image.width * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) return Out::failure(std::string("cannot wrap pixels: ") + SDL_GetError());
    std::vector<uint8_t> bytes;
    VectorSink sink{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return Out::failure("out of memory");
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->write = sinkWrite;
    rw->read = sinkRead;
    rw->seek = sinkSeek;
    rw->size = sinkSize;
    rw->close = sinkClose;
    if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) return Out::failure(std::string("PNG encoding failed: ") + IMG_GetError());
    return bytes;
}

void installImageDecoder() {
    if (!dynamic_cast<const SdlImageDecoder*>(TextureCache::getImageDecoder())) {
        TextureCache::setImageDecoder(std::make_shared<SdlImageDecoder>());
    }
}

Status savePng(const Image& image, const std::string& path) {
    auto png = SdlImageDecoder().encodePng(image);
    if (!png.ok()) return Status::failure(path + ": " + png.error());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.value().data()), static_cast<std::streamsize>(png.value().size()));
    out.close();
    if (!out) return Status::failure(path + ": cannot write the screenshot");
    return success();
}

}  // namespace engine
