/*
 * Measures and draws single lines of text with SDL_ttf and returns them as plain RGBA images. Its
 * queries go through font(), which opens a font on first use and keeps it until the rasteriser is
 * destroyed. installSdlTextRasteriser makes one the engine's shared rasteriser.
 */
#include "engine/platform/sdl/SdlTextRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace engine {

SdlTextRasteriser::SdlTextRasteriser() { _ready = TTF_Init() == 0; }

// Fonts have to be closed before TTF_Quit shuts the library down.
SdlTextRasteriser::~SdlTextRasteriser() {
    for (auto& [key, f] : _fonts) TTF_CloseFont(f);
    if (_ready) TTF_Quit();
}

// The size is part of the key because a TTF_Font is opened at one size. The cache owns the
// pointer, so callers must not close it. A failure is not remembered, and the next call tries the
// file again.
Result<TTF_Font*> SdlTextRasteriser::font(const std::string& path, int size) {
    using R = Result<TTF_Font*>;
    if (!_ready) return R::failure(std::string("fonts unavailable: ") + TTF_GetError());
    auto key = std::make_pair(path, size);
    if (auto found = _fonts.find(key); found != _fonts.end()) return found->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) return R::failure(path + ": cannot open the font (" + TTF_GetError() + ")");
    _fonts[key] = f;
    return f;
}

Result<FontMetrics> SdlTextRasteriser::metrics(const std::string& fontPath, int pixelSize) {
    auto f = font(fontPath, pixelSize);
    if (!f.ok()) return Result<FontMetrics>::failure(f.error());
    FontMetrics m;
    m.lineHeight = static_cast<float>(TTF_FontLineSkip(f.value()));
    m.ascent = static_cast<float>(TTF_FontAscent(f.value()));
    return m;
}

bool SdlTextRasteriser::hasGlyph(const std::string& fontPath, int pixelSize, char32_t character) {
    auto f = font(fontPath, pixelSize);
    return f.ok() && TTF_GlyphIsProvided32(f.value(), static_cast<Uint32>(character)) != 0;
}

// Gives 0 for empty text and also when the font or the measuring fails, so a caller cannot tell
// these apart.
float SdlTextRasteriser::measure(const std::string& fontPath, int pixelSize, std::string_view utf8) {
    auto f = font(fontPath, pixelSize);
    if (!f.ok() || utf8.empty()) return 0;
    // SDL_ttf needs a terminating null, which a string_view does not promise.
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f.value(), text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

Result<Image> SdlTextRasteriser::renderLine(const std::string& fontPath, int pixelSize, std::string_view utf8) {
    using R = Result<Image>;
    auto f = font(fontPath, pixelSize);
    if (!f.ok()) return R::failure(f.error());
    // Empty text is a success with an empty image; SDL_ttf itself would report an error for text
    // of zero width.
    if (utf8.empty()) return Image{};
    const std::string text(utf8);
    // White glyphs with their coverage in alpha, so that multiplying by a colour at draw time
    // gives exactly that colour.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f.value(), text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return R::failure(fontPath + ": cannot draw text (" + TTF_GetError() + ")");
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return R::failure(std::string("cannot convert text pixels: ") + SDL_GetError());
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < image.height; ++y) {
        // Copied row by row because a surface's pitch may be larger than width · 4, while the
        // image is tightly packed.
        std::memcpy(&image.rgba[static_cast<size_t>(y) * image.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(image.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

void installSdlTextRasteriser() {
    // A second call keeps the installed rasteriser and with it the fonts it has already opened.
    if (dynamic_cast<SdlTextRasteriser*>(installedFontRasteriser())) return;
    setFontRasteriser(std::make_shared<SdlTextRasteriser>());
}

}  // namespace engine
