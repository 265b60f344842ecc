#pragma once
// Pictures through SDL2_image: PNG (and whatever else it reads) into RGBA, and PNG out.

#include "engine/render/ImageDecoder.h"

namespace engine {

class SdlImageDecoder : public ImageDecoder {
public:
    Result<Image> decode(std::string_view bytes, std::string_view name) const override;
    Result<std::vector<uint8_t>> encodePng(const Image& image) const override;
};

}  // namespace engine
