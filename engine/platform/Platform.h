#pragma once
// Platform services that need no window: the picture decoder and PNG writing.
// Tools and tests call installImageDecoder() before loading pictures; runApplication
// does it by itself.

#include <string>

#include "engine/render/ImageDecoder.h"
#include "engine/storage/Result.h"

namespace engine {

// Installs the SDL2_image decoder into the texture cache (idempotent).
void installImageDecoder();
// Writes the pixels as a PNG file; the message names the file on failure.
Status savePng(const Image& image, const std::string& path);

}  // namespace engine
