/*
 * Announces a knock-out with a HUD status line and a flaring ring that removes itself. The two are
 * independent: without a hero the status still shows, and without a HUD the ring still plays.
 */
#include "battle/KnockoutCue.h"

#include "actors/Player.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "hud/HudLayer.h"

namespace {

constexpr const char* kRingPicture = "guide/guideCircle.png";
constexpr int kFlares = 3;
constexpr float kFlareSeconds = 0.35f;
constexpr float kRingFrom = 0.3f;
constexpr float kRingTo = 1.3f;
// The ring is the hero's child: it follows him and stays clear of the actions that the
// revival stops on the hero himself.
constexpr int kRingZ = 10;

}  // namespace

void showKnockoutCue(Player* hero, HudLayer* hud) {
    using namespace engine;
    if (hud) hud->showStatus("status_knockout");
    if (!hero) return;
    Sprite* ring = Sprite::create(kRingPicture);
    if (!ring) return;
    ring->setPosition(0.f, 0.f);
    ring->setScale(kRingFrom);
    hero->addChild(ring, kRingZ);
    auto flare = [] {
        return Sequence::create(Spawn::create(ScaleTo::create(kFlareSeconds, kRingTo), FadeOut::create(kFlareSeconds)),
                                CallFuncN::create([](Node* n) {
                                    // Rewinds the ring for the next flare; otherwise it would
                                    // start at scale 1.3 and fully faded, so unseen.
                                    n->setScale(kRingFrom);
                                    n->setOpacity(255);
                                }));
    };
    // Three flares of 0.35 s take about 1.05 s, then the ring leaves the hero.
    ring->runAction(Sequence::create(Repeat::create(flare(), kFlares),
                                     CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); })));
}
