/*
 * Turns a list of recorded draws into pixel-space vertex lists once, then submits them through
 * bare SDL calls on each drawFrame(). create() runs build(), which uploads the pictures, scales
 * and flips positions, and merges neighbouring draws of equal state. drawFrame() then only sets
 * state and submits, without presenting, and ends in finish(), which waits for the work. The SDL
 * textures belong to the replay but the SDL_Renderer does not, so the replay must be destroyed
 * while the renderer still exists.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/platform/RawReplay.h"
#include "engine/platform/sdl/SdlDisplay.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr float kDesignWidth = 800.f;
constexpr float kDesignHeight = 480.f;

// One SDL_RenderGeometry submission and the state it needs. The texture is borrowed from
// _textures, which destroys it; null means plain vertex colours.
struct Call {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
};

class SdlRawReplay final : public RawReplay {
public:
    explicit SdlRawReplay(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlRawReplay() override {
        for (auto& [picture, texture] : _textures) SDL_DestroyTexture(texture);
    }

    bool build(const std::vector<RecordingRenderer::Draw>& draws) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        // x and y scale separately: an output of 1600×720 gives sx = 2 and sy = 1.5.
        const float sx = static_cast<float>(w) / kDesignWidth, sy = static_cast<float>(h) / kDesignHeight;
        for (const RecordingRenderer::Draw& d : draws) {
            Call call;
            if (d.texture && !(call.texture = upload(*d.texture))) return false;
            call.blend = toSdl(d.blend);
            if (d.scissor) {
                const Rect& s = *d.scissor;
                call.clipped = true;
                // SDL wants the top row while design y grows upwards, so the top comes from
                // getMaxY(): at scale 1, a box from y 100 to 150 starts at row 330.
                call.clip = {static_cast<int>(std::lround(s.getMinX() * sx)),
                             static_cast<int>(std::lround((kDesignHeight - s.getMaxY()) * sy)),
                             static_cast<int>(std::lround(s.size.width * sx)),
                             static_cast<int>(std::lround(s.size.height * sy))};
            }
            // Only the last call is a candidate, because joining an earlier one would change the
            // drawing order.
            if (!_calls.empty() && sameState(_calls.back(), call)) {
                appendVertices(_calls.back(), d.vertices, sx, sy);
            } else {
                appendVertices(call, d.vertices, sx, sy);
                _calls.push_back(std::move(call));
            }
        }
        return true;
    }

    void drawFrame() override {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        for (const Call& c : _calls) {
            SDL_RenderSetClipRect(_renderer, c.clipped ? &c.clip : nullptr);
            // SDL keeps the blend mode on the texture, or on the renderer for untextured geometry.
            // Calls with different modes may share a texture, so it is set before each submission.
            if (c.texture) SDL_SetTextureBlendMode(c.texture, c.blend);
            else SDL_SetRenderDrawBlendMode(_renderer, c.blend);
            SDL_RenderGeometry(_renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), nullptr, 0);
        }
        finish(_renderer);
    }

    size_t calls() const override { return _calls.size(); }

    // Reading a pixel back makes SDL submit its queued commands and wait for the result; the value
    // itself is dropped.
    static void finish(SDL_Renderer* renderer) {
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }

private:
    static bool sameState(const Call& a, const Call& b) {
        return a.texture == b.texture && a.blend == b.blend && a.clipped == b.clipped &&
               (!a.clipped || SDL_RectEquals(&a.clip, &b.clip));
    }

    static void appendVertices(Call& call, const std::vector<Vertex>& vertices, float sx, float sy) {
        for (const Vertex& v : vertices) {
            call.vertices.push_back({{v.position.x * sx, (kDesignHeight - v.position.y) * sy},
                                     {v.color.r, v.color.g, v.color.b, v.color.a},
                                     {v.texCoord.x, v.texCoord.y}});
        }
    }

    // Keyed by the picture's address, so a picture used in many draws uploads once. A null result,
    // from pixel data that is not exactly w × h × 4 bytes or from a failed creation, makes build()
    // give up.
    SDL_Texture* upload(const Texture2D& picture) {
        if (auto found = _textures.find(&picture); found != _textures.end()) return found->second;
        const int w = picture.getPixelsWide(), h = picture.getPixelsHigh();
        const std::vector<uint8_t>& pixels = picture.getPixels();
        if (pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return nullptr;
        SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!texture) return nullptr;
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureScaleMode(texture, picture.isAntialiased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        _textures[&picture] = texture;
        return texture;
    }

    SDL_Renderer* _renderer;
    std::map<const Texture2D*, SDL_Texture*> _textures;
    std::vector<Call> _calls;
};

}  // namespace

std::unique_ptr<RawReplay> RawReplay::create(Display& display, const std::vector<RecordingRenderer::Draw>& draws) {
    auto* sdl = dynamic_cast<SdlDisplay*>(&display);
    if (!sdl) return nullptr;
    auto replay = std::make_unique<SdlRawReplay>(sdl->sdlHandle());
    if (!replay->build(draws)) return nullptr;
    return replay;
}

void finishDrawing(Display& display) {
    if (auto* sdl = dynamic_cast<SdlDisplay*>(&display)) SdlRawReplay::finish(sdl->sdlHandle());
}

}  // namespace engine
