/*
 * Keeps the one installed rasteriser in a function-local static; callers get a bare pointer that
 * does not own it.
 */
#include "engine/render/FontRasteriser.h"

namespace engine {
namespace {

std::shared_ptr<FontRasteriser>& slot() {
    static std::shared_ptr<FontRasteriser> rasteriser;
    return rasteriser;
}

}  // namespace

void setFontRasteriser(std::shared_ptr<FontRasteriser> rasteriser) { slot() = std::move(rasteriser); }
FontRasteriser* installedFontRasteriser() { return slot().get(); }

}  // namespace engine
