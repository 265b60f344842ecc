#pragma once
// Turns the bytes of a picture file into RGBA pixels. The engine's own code knows no
// image format; the platform installs a decoder (PNG through SDL2_image on the desktop).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/storage/Result.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4, straight alpha, top row first
};

struct ImageSize {
    int width = 0;
    int height = 0;
};

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // `name` is only for the error message ("<name>: not a PNG image ...").
    virtual Result<Image> decode(std::string_view bytes, std::string_view name) const = 0;
    // The size of the picture after checking that the file is whole, without decoding
    // it where the format allows (a loaded picture is decoded when first drawn). The
    // fallback decodes.
    virtual Result<ImageSize> probe(std::string_view bytes, std::string_view name) const {
        auto image = decode(bytes, name);
        if (!image.ok()) return Result<ImageSize>::failure(image.error());
        return ImageSize{image.value().width, image.value().height};
    }
    // PNG of the pixels, for screenshots and tools.
    virtual Result<std::vector<uint8_t>> encodePng(const Image& image) const = 0;
};

}  // namespace engine
