#pragma once
// Pictures through SDL2_image: PNG (and whatever else it reads) into RGBA, and PNG out.

#include "engine/render/ImageDecoder.h"

namespace engine {

class SdlImageDecoder : public ImageDecoder {
public:
    Result<Image> decode(std::string_view bytes, std::string_view name) const override;
    // A PNG is checked chunk by chunk (lengths, checksums, the header's fields, image data
    // present, the end marker); other formats are decoded.
    Result<ImageSize> probe(std::string_view bytes, std::string_view name) const override;
    Result<std::vector<uint8_t>> encodePng(const Image& image) const override;
};

}  // namespace engine
