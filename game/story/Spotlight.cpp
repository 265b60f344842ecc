/*
 * The shade is a clipping node whose stencil is a drawn circle, so the dark is cut away where the
 * circle lies. createSpotlight returns the overlay without a parent; the caller adds it, and may
 * hand it to addSpotlightPrompt with the same centre and radius. The pulse and the bounce are
 * endless actions, so no per-frame update is needed.
 */
#include "story/Spotlight.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "ui/KVPromptCap.h"

namespace {

constexpr const char* kArrowPicture = "guide/guideArrow.png";
constexpr engine::Color4B kShade{0, 0, 0, 100};
constexpr float kArrowLift = 50.f;  // from the hole's rim
// The hole is a polygon this fine: round at every radius the tutorials use.
constexpr int kHolePoints = 100;
constexpr float kHoleAngleStep = 0.06283186f;  // 2 pi / 100

// The circle is drawn round the node's own origin and the node is then moved to the centre, so the
// scaling shrinks the hole in place. Points drawn at the centre's coordinates would slide toward
// the origin on each pulse.
engine::DrawNode* breathingHole(engine::Vec2 centre, float radius) {
    engine::DrawNode* hole = engine::DrawNode::create();
    if (!hole) return nullptr;
    engine::Vec2 circle[kHolePoints];
    for (int i = 0; i < kHolePoints; ++i) {
        const float angle = static_cast<float>(i) * kHoleAngleStep;
        circle[i] = engine::Vec2(radius * std::cos(angle), radius * std::sin(angle));
    }
    const engine::Color4B white(255, 255, 255, 255);
    hole->drawPolygon(circle, kHolePoints, white, 0.f, white);
    hole->setPosition(centre);
    hole->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.95f), engine::ScaleTo::create(0.25f, 1.f))));
    return hole;
}

}  // namespace

engine::ClippingNode* createSpotlight(engine::Vec2 centre, float radius) {
    engine::ClippingNode* overlay = engine::ClippingNode::create(breathingHole(centre, radius));
    if (!overlay) return nullptr;
    // Inverted, the clip keeps what lies outside the circle. The arrow is clipped too, so it has
    // to stand clear of the hole.
    overlay->setInverted(true);
    if (engine::LayerColor* shade = engine::LayerColor::create(kShade)) overlay->addChild(shade);
    if (engine::Sprite* arrow = engine::Sprite::create(kArrowPicture)) {
        arrow->setPosition(centre + engine::Vec2(0.f, radius + kArrowLift));
        // A jump by zero lands where it began, so the endless repeats do not drift.
        arrow->runAction(engine::RepeatForever::create(engine::JumpBy::create(2.f, {0.f, 0.f}, 20.f, 5)));
        overlay->addChild(arrow, kSpotlightArrowZ);
    }
    return overlay;
}

namespace {
constexpr float kCapOutside = 30.f;  // from the circle's edge to the key cap's centre
}  // namespace

// With centre (400, 240) and radius 40 the cap's position is (470, 220): 40 + 30 to the right,
// half the radius down.
void addSpotlightPrompt(engine::ClippingNode* overlay, engine::Vec2 centre, float radius) {
    if (!overlay) return;
    if (KVPromptCap* cap = KVPromptCap::create(PromptAction::Confirm)) {
        // Beyond the focus ring that goes round the spotlight, level with its lower half.
        cap->setPosition(centre + engine::Vec2(radius + kCapOutside, -radius * 0.5f));
        overlay->addChild(cap, 100);
    }
}
