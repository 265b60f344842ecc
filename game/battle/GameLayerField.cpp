// The battle as its actors' field (actors/Battlefield.h): the few services the actors
// ask of it beyond the battle's own operations, each handed on to the part of the
// battle screen that owns it (the HUD kit, the skill layer, the HUD, a story layer).
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "engine/render/Sprite.h"
#include "hud/HudLayer.h"
#include "hud/KVHealthBar.h"
#include "story/StoryLayer.h"

HealthGauge* GameLayer::makeHealthBar(const std::string& backgroundFrame, const std::string& barFrame,
                                      int percent) {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(backgroundFrame);
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName(barFrame);
    return bar != nullptr ? KVHealthBar::nodeWithSprite(background, bar, percent) : nullptr;
}

void GameLayer::addSkillEffect(engine::Node* node, int zOrder) {
    if (gameScene && gameScene->getSkillLayer()) gameScene->getSkillLayer()->addChild(node, zOrder);
}

void GameLayer::showStatus(const std::string& key) {
    if (hud) hud->showStatus(key);
}

// Pauses the battle under the story; the story layer lets go of its pause after the last
// line. Without a layer to show there is nothing to end the pause, so none is taken.
void GameLayer::openStory(int startPos, int count, int zOrder) {
    if (gameScene == nullptr) return;
    StoryLayer* story = StoryLayer::nodeWithTheGame(this, startPos, count, 0);
    if (story == nullptr) return;
    holdPause(PauseOwner::Story, true);
    gameScene->addChild(story, zOrder);
}
