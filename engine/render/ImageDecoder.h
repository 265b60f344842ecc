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

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // `name` is only for the error message ("<name>: not a PNG image ...").
    virtual Result<Image> decode(std::string_view bytes, std::string_view name) const = 0;
    // PNG of the pixels, for screenshots and tools.
    virtual Result<std::vector<uint8_t>> encodePng(const Image& image) const = 0;
};

}  // namespace engine
