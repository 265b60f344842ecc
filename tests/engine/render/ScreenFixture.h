/*
 * Drives the engine's frame loop against a headless display and hands the resulting pixels to
 * tests. SetUp builds a new director and scene, attaches the renderer of the display chosen by the
 * test parameter and runs one undrawn step; a test then fills the scene, calls frame() and probes
 * the image with at() and NearColor. Displays are shared by the tests of a process, one per
 * renderer choice, so TearDown detaches the renderer and purges the caches but leaves the display
 * open.
 */
#pragma once
// Renders the running scene on a real headless display and reads the pixels back.
// Parameterised over the accelerated (Mesa GL) and the software backend, since the
// two take different paths through layers and blending.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GameClock.h"
#include "engine/core/Scene.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

class ScreenTest : public ::testing::TestWithParam<engine::RendererChoice> {
protected:
    static engine::Display& display(engine::RendererChoice choice) {
        // A function-local static, so the display opened for one choice serves later tests too.
        // The slot below is a reference into this map, which is how assigning to it stores the
        // display.
        static std::map<engine::RendererChoice, std::unique_ptr<engine::Display>> open;
        auto& slot = open[choice];
        if (!slot) {
            engine::DisplayOptions o;
            o.headless = true;
            o.renderer = choice;
            auto made = engine::Display::open(o);
            if (!made.ok()) {
                ADD_FAILURE() << made.error();
                // ADD_FAILURE does not stop execution, and a function returning a reference has
                // nothing to return without a display, so the process ends here.
                std::abort();
            }
            slot = std::move(made).value();
        }
        return *slot;
    }
    engine::Display& display() { return display(GetParam()); }

    void SetUp() override {
        engine::installImageDecoder();
        engine::Director::destroyInstance();
        engine::GameClock::reset();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->setRenderer(&display().renderer());
        display().renderer().setClearColor(engine::Color4B(0, 0, 0, 255));
        director->mainLoop(1.f / 60.f, false);
    }
    void TearDown() override {
        // The renderer belongs to the display, which outlives the director, so the link is cut
        // before the director goes.
        director->setRenderer(nullptr);
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::purge();
        engine::TextureCache::purge();
    }

    // Runs frames without drawing, then one drawn frame, and returns it.
    engine::Image frame(int stepsBefore = 0) {
        for (int i = 0; i < stepsBefore; ++i) director->mainLoop(1.f / 60.f, false);
        display().captureNextFrame();
        director->mainLoop(1.f / 60.f, true);
        auto shot = display().takeCapture();
        EXPECT_TRUE(shot.has_value());
        return shot ? *shot : engine::Image{};
    }

    // The pixel under a design point (origin lower left).
    static engine::Color4B at(const engine::Image& img, float x, float y) {
        // Image rows run from the top while y runs from the bottom: with a height of 480, y = 0
        // reads row 479 and y = 479 reads row 0. Points that land outside the image give a default
        // colour instead of reading out of bounds.
        const int px = static_cast<int>(x), py = img.height - 1 - static_cast<int>(y);
        if (px < 0 || py < 0 || px >= img.width || py >= img.height) return {};
        const uint8_t* p = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static engine::Texture2D* solid(int w, int h, engine::Color4B c) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r; px[i + 1] = c.g; px[i + 2] = c.b; px[i + 3] = c.a;
        }
        return engine::Texture2D::createWithRGBA(px.data(), w, h);
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

// Colours compared with a little room for rounding in blending.
MATCHER_P(NearColor, expected, "") {
    // The limit is inclusive, so 252 matches 255 and 251 does not. Alpha takes no part in the
    // match.
    auto close = [](int a, int b) { return std::abs(a - b) <= 3; };
    *result_listener << "is (" << int(arg.r) << "," << int(arg.g) << "," << int(arg.b) << ")";
    return close(arg.r, expected.r) && close(arg.g, expected.g) && close(arg.b, expected.b);
}

inline std::string backendName(const ::testing::TestParamInfo<engine::RendererChoice>& info) {
    return info.param == engine::RendererChoice::Software ? "Software" : "Accelerated";
}

// Use once per suite derived from ScreenTest; each TEST_P of that suite then runs under both
// renderer choices, with backendName supplying the suffix.
#define KAELUN_BOTH_BACKENDS(suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                       \
                             ::testing::Values(engine::RendererChoice::Auto, engine::RendererChoice::Software), \
                             backendName)
