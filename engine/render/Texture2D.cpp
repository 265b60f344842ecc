#include "engine/render/Texture2D.h"

#include <cstring>

namespace engine {

Texture2D* Texture2D::createWithRGBA(const uint8_t* rgba, int width, int height, std::string name) {
    auto* texture = new Texture2D();
    if (texture->initWithRGBA(rgba, width, height, std::move(name))) {
        return static_cast<Texture2D*>(texture->autorelease());
    }
    delete texture;
    return nullptr;
}

Texture2D::~Texture2D() = default;

bool Texture2D::initWithRGBA(const uint8_t* rgba, int width, int height, std::string name) {
    _name = std::move(name);
    return replacePixels(rgba, width, height);
}

bool Texture2D::replacePixels(const uint8_t* rgba, int width, int height) {
    // A picture larger than any GPU takes would only fail later, far from its cause.
    constexpr int kMaxSide = 16384;
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    _width = width;
    _height = height;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    _pixels.assign(rgba, rgba + bytes);
    ++_revision;
    return true;
}

void Texture2D::setAntialiased(bool on) {
    if (_antialiased == on) return;
    _antialiased = on;
    ++_revision;
}

Color4B Texture2D::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
