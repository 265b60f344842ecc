#pragma once
// Text pixels through SDL2_ttf (FreeType): fonts opened once per file and size.
// Needs no window, so headless runs draw text like windowed ones.

#include <map>
#include <string>
#include <utility>

#include "engine/render/FontRasteriser.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextRasteriser : public FontRasteriser {
public:
    SdlTextRasteriser();
    ~SdlTextRasteriser() override;
    SdlTextRasteriser(const SdlTextRasteriser&) = delete;
    SdlTextRasteriser& operator=(const SdlTextRasteriser&) = delete;

    Result<FontMetrics> metrics(const std::string& fontPath, int pixelSize) override;
    float measure(const std::string& fontPath, int pixelSize, std::string_view utf8) override;
    Result<Image> renderLine(const std::string& fontPath, int pixelSize, std::string_view utf8) override;
    bool hasGlyph(const std::string& fontPath, int pixelSize, char32_t character) override;

private:
    Result<TTF_Font*> font(const std::string& path, int size);

    bool _ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};

// Installs the SDL2_ttf rasteriser for every TTF label (idempotent).
void installSdlTextRasteriser();

}  // namespace engine
