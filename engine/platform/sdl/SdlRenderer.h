#pragma once
// The renderer on SDL_Renderer: batched SDL_RenderGeometry calls, design points
// stretched to the output in x and y separately (exact fit), scissor boxes, and
// offscreen layers for shape clipping.
//
// Layers are render-target textures the size of the output. Erasing writes
// transparent pixels with blending off, which every SDL backend does. Compositing a
// layer (its colours are premultiplied by the time it is drawn) and applying a keep
// mask use custom blend modes where the backend has them (GL); the software backend
// has none, so there the same arithmetic runs on the CPU.

#include <SDL.h>

#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/render/ImageDecoder.h"

namespace engine {

// SDL's blend mode for ours.
SDL_BlendMode toSdl(BlendMode mode);

class SdlTextureSlot;

class SdlRenderer : public Renderer {
public:
    // Does not own `renderer`; this object must die first.
    SdlRenderer(SDL_Renderer* renderer, Size designSize);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void setClearColor(const Color4B& color) override { _clear = color; }
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count,
                       BlendMode blend) override;
    void pushScissor(const Rect& designRect) override;
    void popScissor() override;
    void beginLayer() override;
    void setStencilMode(StencilMode mode) override;
    void endLayer() override;
    RenderStats lastFrameStats() const override { return _lastStats; }

    // Off for an offscreen surface that nothing shows.
    void setPresentEnabled(bool on) { _present = on; }
    void captureNextFrame() { _captureWanted = true; }
    std::optional<Image> takeCapture();
    double lastRenderMs() const { return _lastRenderMs; }
    bool hasCustomBlend() const { return _customBlend; }
    // Forces the CPU path for layers (tests compare both paths).
    void setCustomBlendAllowed(bool allowed);

    void forget(SdlTextureSlot* slot) { _slots.erase(slot); }

private:
    struct Layer {
        SDL_Texture* target = nullptr;
        SDL_Texture* mask = nullptr;
        StencilMode mode = StencilMode::Off;
    };
    struct BatchKey {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool operator==(const BatchKey& o) const { return texture == o.texture && blend == o.blend; }
    };

    SDL_Texture* nativeFor(const Texture2D& texture);
    void releaseIdleTextures();
    void avoidSoftwareQuadShortcut(size_t first);
    void flush();
    void applyClip();
    void setTarget(SDL_Texture* target);
    SDL_Texture* currentTarget() const;
    SDL_Texture* acquireLayerTexture();
    void releaseLayerTexture(SDL_Texture* texture);
    void clearTarget(SDL_Texture* target);
    void applyMask(const Layer& layer);
    void composite(const Layer& layer);
    std::vector<uint8_t> readTarget(SDL_Texture* target);
    void capture();
    void updateOutputSize();
    SDL_FPoint toPixels(const Vec2& design) const;

    SDL_Renderer* _renderer;
    Size _design;
    int _outW = 0, _outH = 0;
    float _sx = 1.f, _sy = 1.f;
    Color4B _clear{0, 0, 0, 255};

    std::vector<SDL_Vertex> _batch;
    BatchKey _batchKey;
    std::vector<Rect> _scissors;      // effective boxes in design points
    std::vector<Layer> _layers;
    std::vector<SDL_Texture*> _layerPool;
    std::unordered_set<SdlTextureSlot*> _slots;
    uint64_t _frames = 0;  // frames finished, the clock of releaseIdleTextures

    bool _softwareGeometry = false;
    bool _customBlend = false;
    bool _customBlendSupported = false;
    SDL_BlendMode _premultipliedOver = SDL_BLENDMODE_BLEND;
    SDL_BlendMode _multiplyByAlpha = SDL_BLENDMODE_BLEND;

    bool _present = true;
    bool _captureWanted = false;
    std::optional<Image> _capture;
    RenderStats _stats, _lastStats;
    uint64_t _frameStart = 0;
    double _lastRenderMs = 0.0;
};

}  // namespace engine
