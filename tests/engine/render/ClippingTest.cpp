// Shape clipping and the radial sweep, read back from real frames: the tutorial's
// spotlight (a dark overlay with a breathing circular hole) and the skill cool-down.

#include "ScreenFixture.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

const Color4B kWhite(255, 255, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
// Black at opacity 100 of 255 over white.
const Color4B kShaded(155, 155, 155, 255);

// Builds the circle as a filled polygon of 100 corners around the node's own origin, so the node's
// position becomes the circle's centre and scaling it changes the radius in place.
DrawNode* circle(float radius) {
    DrawNode* d = DrawNode::create();
    std::vector<Vec2> pts;
    for (int i = 0; i < 100; ++i) {
        // The step is a hundredth of a full turn in radians. The last corner, at 99 steps, stops
        // one step short of the first, so no corner is repeated.
        const float a = static_cast<float>(i) * 0.06283186f;
        pts.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    d->drawPolygon(pts.data(), pts.size(), Color4B(255, 255, 255, 255), 0, Color4B());
    return d;
}

class ClippingTest : public ScreenTest {
protected:
    // Builds the scene bottom up: a white layer, then an inverted clip holding the half-dark
    // overlay, with the stencil centred on the screen. The stencil goes to the clip, not to the
    // scene. The clip is returned so that a test can reach its stencil or remove it.
    ClippingNode* spotlight(float radius) {
        scene->addChild(LayerColor::create(kWhite));
        DrawNode* stencil = circle(radius);
        stencil->setPosition(400, 240);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(true);
        clip->addChild(LayerColor::create(Color4B(0, 0, 0, 100)));
        scene->addChild(clip);
        return clip;
    }
};

TEST_P(ClippingTest, InvertedClipLeavesACircularHoleInTheOverlay) {
    spotlight(60);
    const Image img = frame();
    EXPECT_THAT(at(img, 400, 240), NearColor(kWhite)) << "centre of the hole";
    EXPECT_THAT(at(img, 450, 240), NearColor(kWhite));
    EXPECT_THAT(at(img, 400, 195), NearColor(kWhite));
    // 45 right and 45 up is 63.6 from the centre, just outside a radius of 60. A square hole of
    // the same half-width would still show white here, so this point proves the round shape.
    EXPECT_THAT(at(img, 445, 285), NearColor(kShaded)) << "diagonal beyond the radius";
    EXPECT_THAT(at(img, 470, 240), NearColor(kShaded));
    EXPECT_THAT(at(img, 5, 5), NearColor(kShaded)) << "the overlay covers the screen";
    EXPECT_THAT(at(img, 795, 475), NearColor(kShaded));
}

TEST_P(ClippingTest, TheHoleFollowsTheStencilsActions) {
    ClippingNode* clip = spotlight(60);
    // The action runs on the stencil itself, which is reached through the clip that spotlight()
    // has already put in the scene.
    clip->getStencil()->runAction(ScaleTo::create(0.1f, 0.5f));
    // Going by the ProgressTo test, where 29 frames make half a second, ten frames last about 0.17
    // seconds, longer than the 0.1-second action.
    const Image img = frame(10);
    EXPECT_THAT(at(img, 400, 240), NearColor(kWhite));
    // This point is 40 from the centre: inside the first radius of 60, outside the final one of
    // 30.
    EXPECT_THAT(at(img, 440, 240), NearColor(kShaded)) << "radius now 30";
}

TEST_P(ClippingTest, RemovedSpotlightLeavesTheScreenUnshaded) {
    ClippingNode* clip = spotlight(60);
    // One frame is drawn with the spotlight still there, so the check covers removal after the
    // clip has been in use.
    frame();
    clip->removeFromParent();
    EXPECT_THAT(at(frame(), 5, 5), NearColor(kWhite));
}

// No setInverted() call here, so the test also fixes the default: red content inside the circle,
// the blue layer below it outside.
TEST_P(ClippingTest, PlainClipShowsContentOnlyInsideTheStencil) {
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    DrawNode* stencil = circle(60);
    stencil->setPosition(400, 240);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    scene->addChild(clip);
    const Image img = frame();
    EXPECT_THAT(at(img, 400, 240), NearColor(Color4B(255, 0, 0, 255)));
    EXPECT_THAT(at(img, 470, 240), NearColor(Color4B(0, 0, 255, 255)));
}

TEST_P(ClippingTest, TranslucentColourInsideALayerKeepsItsStrength) {
    // A layer's colour must not be darkened a second time when it is composited.
    DrawNode* stencil = circle(20);
    // The small hole is kept far from the sampled point, which therefore reads the layer's content
    // and not the hole.
    stencil->setPosition(100, 100);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 128)));
    scene->addChild(clip);
    // White at 128 over black gives 255 * 128 / 255 = 128. Applying the opacity twice would give
    // about 64.
    EXPECT_THAT(at(frame(), 400, 240), NearColor(Color4B(128, 128, 128, 255)));
}

// The quarters of the picture that should be lit at a given percentage.
struct Sweep {
    float percent;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
};

class RadialTest : public ScreenTest {};

TEST_P(RadialTest, RadialTimerSweepsClockwiseFromTwelve) {
    // Each 25 percent fills one more quarter, clockwise. The 130 row expects the same picture as
    // 100, since the timer limits its percentage.
    const Sweep cases[] = {{0, false, false, false, false},   {25, true, false, false, false},
                           {50, true, true, false, false},    {75, true, true, true, false},
                           {100, true, true, true, true},     {130, true, true, true, true}};
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(solid(100, 100, kWhite)));
    // The two tests after this one leave the type unset and still expect a radial sweep, so they
    // depend on it being the default.
    timer->setType(ProgressTimer::Type::Radial);
    timer->setPosition(400, 240);
    scene->addChild(timer);
    for (const Sweep& c : cases) {
        SCOPED_TRACE(c.percent);
        timer->setPercentage(c.percent);
        const Image img = frame();
        auto lit = [&](float x, float y) { return at(img, x, y).r > 200; };
        // The picture spans 350 to 450 across and 190 to 290 up. The four sample points are the
        // middles of its quarters, well away from the sweep's edge at multiples of 25.
        EXPECT_EQ(lit(425, 265), c.upperRight);
        EXPECT_EQ(lit(425, 215), c.lowerRight);
        EXPECT_EQ(lit(375, 215), c.lowerLeft);
        EXPECT_EQ(lit(375, 265), c.upperLeft);
        EXPECT_FALSE(lit(460, 240)) << "nothing outside the picture";
    }
}

TEST_P(RadialTest, EighthSweepStopsHalfWayToTheCorner) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(solid(100, 100, kWhite)));
    timer->setPosition(400, 240);
    // 12.5 percent is 45 degrees. The point at 10 right and 40 up lies about 14 degrees past
    // twelve and is lit; the one at 40 right and 10 up lies about 76 degrees past it and is dark.
    timer->setPercentage(12.5f);
    scene->addChild(timer);
    const Image img = frame();
    EXPECT_GT(at(img, 410, 280).r, 200) << "just right of twelve o'clock";
    EXPECT_LT(at(img, 440, 250).r, 50) << "past 45 degrees";
}

TEST_P(RadialTest, ProgressToDrivesTheSweep) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(solid(100, 100, kWhite)));
    timer->setPosition(400, 240);
    scene->addChild(timer);
    timer->runAction(ProgressTo::create(1.f, 100.f));
    const Image img = frame(29);  // half a second in
    // The two points sampled next are reached at 37.5 and 62.5 percent, so a drift of 2 around 50
    // cannot change their colours.
    EXPECT_NEAR(timer->getPercentage(), 50.f, 2.f);
    EXPECT_GT(at(img, 425, 215).r, 200);
    EXPECT_LT(at(img, 375, 215).r, 50);
}

// Tests written with TEST_P run only for a suite that has been instantiated, so a new fixture
// class needs its own line here.
KAELUN_BOTH_BACKENDS(ClippingTest);
KAELUN_BOTH_BACKENDS(RadialTest);

}  // namespace
