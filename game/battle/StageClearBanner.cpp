#include "battle/StageClearBanner.h"

#include <string>

#include "app/ResMgr.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"

namespace {

// High on the screen, between the status frame and the enemy counter and under the stage
// number, so it stays off the road where the hero and the door are.
const engine::Vec2 kBannerAt{480.f, 374.f};
constexpr const char* kFont = "Marker Felt";
const engine::Color3B kTitleGold(255, 214, 110);

constexpr float kGrowSeconds = 0.2f;
constexpr float kFadeSeconds = 0.5f;

// The pointer is the HUD's enemy arrow turned to point down, 120 points over the door's
// centre, bobbing by 14 points.
constexpr const char* kPointerFrame = "guideArraw.png";
constexpr float kPointerAbove = 120.f;
constexpr float kPointerBob = 14.f;
constexpr float kPointerBobSeconds = 0.4f;

engine::LabelTTF* addLine(engine::Node* banner, const std::string& text, float size, float y) {
    engine::LabelTTF* line = engine::LabelTTF::create(text, kFont, size);
    if (!line) return nullptr;
    line->setPosition(0.f, y);
    banner->addChild(line, 1);
    return line;
}

}  // namespace

StageClearBanner* StageClearBanner::create(int knockouts) {
    return engine::createAutoreleased<StageClearBanner>(knockouts);
}

bool StageClearBanner::init(int knockouts) {
    using namespace engine;
    if (!Node::init()) return false;
    setPosition(kBannerAt);
    if (Sprite* plaque = Sprite::createWithSpriteFrameName("stage_clear_bg.png")) addChild(plaque, 0);
    ResMgr* strings = ResMgr::getInstance();
    if (LabelTTF* title = addLine(this, strings->getString("stage_clear"), 28.f, 19.f)) title->setColor(kTitleGold);
    addLine(this, strings->getString("stage_clear_door"), 16.f, -6.f);
    addLine(this, strings->getString("stage_clear_knockouts") + std::to_string(knockouts), 14.f, -27.f);
    setCascadeOpacityEnabled(true);
    setScale(0.6f);
    runAction(Sequence::create(ScaleTo::create(kGrowSeconds, 1.f), DelayTime::create(kShownSeconds - kGrowSeconds - kFadeSeconds),
                               FadeOut::create(kFadeSeconds), CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); })));
    return true;
}

void StageClearBanner::pointAtDoor(engine::Node* field, engine::Vec2 doorAt, int z) {
    using namespace engine;
    Sprite* pointer = Sprite::createWithSpriteFrameName(kPointerFrame);
    if (!field || !pointer) return;
    pointer->setRotation(90.f);  // the arrow's picture points right
    pointer->setPosition(doorAt.x, doorAt.y + kPointerAbove);
    field->addChild(pointer, z);
    pointer->runAction(RepeatForever::create(Sequence::create(MoveBy::create(kPointerBobSeconds, {0.f, -kPointerBob}),
                                                              MoveBy::create(kPointerBobSeconds, {0.f, kPointerBob}))));
}
