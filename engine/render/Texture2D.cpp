/*
 * Holds a picture either as raw RGBA bytes or as encoded bytes that are decoded on first use.
 * Encoded textures can drop their pixels and decode them again later; raw ones have no other copy
 * and keep theirs. The revision number rises when the picture or its antialiasing changes, but not
 * on decoding or releasing, since the picture is then the same.
 */
#include "engine/render/Texture2D.h"

#include <cstring>

#include "engine/core/DataErrors.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// A picture larger than any GPU takes would only fail later, far from its cause.
bool sizeFits(int width, int height) {
    constexpr int kMaxSide = 16384;
    // The limit is inclusive: a side of 16384 passes, 16385 does not.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

Texture2D* Texture2D::createWithRGBA(const uint8_t* rgba, int width, int height, std::string name) {
    auto* texture = new Texture2D();
    if (texture->initWithRGBA(rgba, width, height, std::move(name))) {
        return static_cast<Texture2D*>(texture->autorelease());
    }
    delete texture;
    return nullptr;
}

// Nothing is decoded here. The caller's width and height are taken as given, and getPixels()
// compares them with the picture on first decode.
Texture2D* Texture2D::createFromEncoded(std::string encoded, int width, int height, std::string name) {
    if (encoded.empty() || !sizeFits(width, height)) return nullptr;
    auto* texture = new Texture2D();
    texture->_width = width;
    texture->_height = height;
    texture->_name = std::move(name);
    texture->_encoded = std::move(encoded);
    ++texture->_revision;
    return static_cast<Texture2D*>(texture->autorelease());
}

Texture2D::~Texture2D() = default;

const std::vector<uint8_t>& Texture2D::getPixels() const {
    // Returns at once if pixels exist, if there is nothing to decode, or if decoding failed
    // before. A failure is thus reported once and not retried until replacePixels() clears the
    // flag.
    if (!_pixels.empty() || _encoded.empty() || _undecodable) return _pixels;
    const ImageDecoder* decoder = TextureCache::getImageDecoder();
    auto image = decoder ? decoder->decode(_encoded, _name)
                         : Result<Image>::failure(_name + ": no picture decoder installed");
    // The sizes must agree because pixelAt() computes its index from _width.
    if (image.ok() && image.value().width == _width && image.value().height == _height) {
        _pixels = std::move(image).value().rgba;
    } else {
        // The file was checked when it loaded; only damage to its bytes since, or a
        // decoder that disagrees with its own check, ends up here.
        _undecodable = true;
        DataErrors::report(image.ok() ? _name + ": picture changed size" : image.error());
    }
    return _pixels;
}

void Texture2D::releasePixels() const {
    if (_encoded.empty()) return;
    _pixels.clear();
    // clear() alone would keep the capacity; this asks for the memory back.
    _pixels.shrink_to_fit();
}

bool Texture2D::initWithRGBA(const uint8_t* rgba, int width, int height, std::string name) {
    _name = std::move(name);
    return replacePixels(rgba, width, height);
}

bool Texture2D::replacePixels(const uint8_t* rgba, int width, int height) {
    // Checked before anything changes, so a refused call keeps the old picture.
    if (!rgba || !sizeFits(width, height)) return false;
    // With the old encoded bytes gone, releasePixels() leaves the new pixels in place.
    _encoded.clear();
    _undecodable = false;
    _width = width;
    _height = height;
    // Four bytes per pixel, so 2x3 copies 24. The caller's buffer must hold that many; its length
    // is not checked.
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

// Outside the picture, or when decoding failed, the result is transparent black. With width 10,
// pixel (3,2) starts at byte (20+3)*4 = 92.
Color4B Texture2D::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const std::vector<uint8_t>& pixels = getPixels();
    if (pixels.empty()) return {0, 0, 0, 0};
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
