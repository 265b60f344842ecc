/*
 * Runs a dialogue as a counter over a range of lines. Both factories end in init, which stores the
 * range, builds the panel and shows the first line; each tap in the panel then calls showStory
 * while lines remain, or finish when they have run out. lineAt picks the source of a line and
 * textOf turns its key into words. portraitSprite doubles as the sign that the panel is up: once
 * getRemoved has cleared it, showStory and addFocusTargets do nothing.
 */
#include "story/StoryLayer.h"

#include <string>

#include "app/ResMgr.h"
#include "battle/GameLayer.h"
#include "data/LevelFolder.h"
#include "data/ParamManager.h"
#include "engine/core/Array.h"
#include "engine/input/Touch.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/KVPromptCap.h"
#include "ui/KVAnimationSprite.h"

namespace {

constexpr const char* kTutorialKeyPrefix = "guideInfo";

constexpr const char* kPanelFrame = "dialog_bg.png";
constexpr const char* kHintFrames[] = {"dialog_tip1.png", "dialog_tip2.png"};
constexpr engine::Vec2 kHintPosition{510.f, 35.f};
// Half the tap hint's size, where the focus ring goes round it.
constexpr float kHintReach = 24.f;
// The hint blinks between its two frames five times a second, forever.
constexpr int kHintFps = 5;

constexpr const char* kFont = "Marker Felt";
constexpr float kFontSize = 20.f;
constexpr engine::Size kTextBox{400.f, 100.f};
constexpr engine::Vec2 kTextPosition{400.f, 83.f};

constexpr engine::Vec2 kHeroSide{0.f, 0.f};
constexpr engine::Vec2 kOtherSide{550.f, 0.f};

constexpr int kBackZ = 0;
constexpr int kFrontZ = 1;

engine::SpriteFrame* frameNamed(const char* name) {
    return engine::SpriteFrameCache::getInstance().spriteFrameByName(name);
}

KVAnimationSprite* createTapHint() {
    auto* frames = KVAnimationSprite::FrameList::create();
    for (const char* name : kHintFrames) {
        if (engine::SpriteFrame* frame = frameNamed(name)) frames->addObject(frame);
    }
    KVAnimationSprite* hint = KVAnimationSprite::createWithFrames(frames);
    // Frames count from 1 and -1 loops forever. The cast picks the SEL_CallFunc overload, since a
    // bare nullptr would fit both. If only one of the two frames was found, the range 1..2 is
    // refused and the hint stays a still picture; with none there is no hint at all.
    if (hint) hint->startAnimation(1, 2, -1, SEL_CallFunc(nullptr), nullptr, kHintFps, false, false);
    return hint;
}

}  // namespace

StoryLayer* StoryLayer::nodeWithTheGame(GameLayer* game, int startPos, int count, int isEnd) {
    auto* layer = new StoryLayer();
    if (layer->init(game, startPos, count, isEnd)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

StoryLayer* StoryLayer::nodeWithLines(GameLayer* game, const CustomLevel& level, int isEnd) {
    auto* layer = new StoryLayer();
    // Set before init, because init already shows the first line and lineAt chooses its source by
    // this pointer. The list picked by isEnd needs at least one line for the same reason.
    layer->ownLevel = &level;
    const int lines = static_cast<int>((isEnd == 0 ? level.openStory : level.endStory).size());
    if (layer->init(game, 0, lines, isEnd)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool StoryLayer::init(GameLayer* game, int first, int lines, int end) {
    if (!engine::Layer::init()) return false;
    gameLayer = game;
    startPos = first;
    count = lines;
    isEnd = end;
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The panel comes first: showStory returns at once while there is no portrait sprite.
    buildPanel();
    showStory();
    return true;
}

void StoryLayer::buildPanel() {
    if (engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(kPanelFrame)) {
        panel->setAnchorPoint({0.f, 0.f});
        panel->setPosition(0.f, 0.f);
        addChild(panel, kBackZ);
    }
    if (KVAnimationSprite* hint = createTapHint()) {
        hint->setPosition(kHintPosition);
        addChild(hint, kBackZ);
    }
    if (KVPromptCap* cap = KVPromptCap::create(PromptAction::Confirm)) {
        cap->setPosition(kHintPosition + engine::Vec2(kHintReach + 16.f, 0.f));
        addChild(cap, kFrontZ);
    }
    portraitSprite = engine::Sprite::create();
    portraitSprite->setAnchorPoint({0.f, 0.f});
    addChild(portraitSprite, kFrontZ);

    textLabel = engine::LabelTTF::create("", kFont, kFontSize, kTextBox, engine::TextHAlignment::Left,
                                         engine::TextVAlignment::Center);
    if (textLabel) {
        textLabel->setPosition(kTextPosition);
        addChild(textLabel, kFrontZ);
    }
}

bool StoryLayer::isTutorialStage() const {
    return gameLayer && gameLayer->getLevelInfo() && gameLayer->getLevelInfo()->scene == kTutorialScene;
}

// The portrait pointer is borrowed from the level or the story table, so a Line is for use at
// once, not for keeping.
StoryLayer::Line StoryLayer::lineAt(int index) const {
    if (ownLevel) {
        const LevelStoryLine& own = (isEnd == 0 ? ownLevel->openStory : ownLevel->endStory).at(static_cast<size_t>(index));
        return {own.portrait.c_str(), own.textKey};
    }
    // The index is not used here: with startPos 3 each line of the run has the key "guideInfo4".
    if (isTutorialStage()) return {kHeroPortrait, kTutorialKeyPrefix + std::to_string(startPos + 1)};
    const _StoryInfo* item = ParamManager::getStoryItem(index);
    return {item->portrait, item->textKey};
}

void StoryLayer::showStory() {
    if (!portraitSprite) return;  // already taken down
    const Line line = lineAt(startPos + shown);
    // Compared as a string, since two equal names may be different pointers.
    const bool hero = std::string(line.portrait) == kHeroPortrait;
    portraitSprite->setPosition(hero ? kHeroSide : kOtherSide);
    if (engine::SpriteFrame* frame = frameNamed(line.portrait)) portraitSprite->setDisplayFrame(frame);
    if (textLabel) textLabel->setString(textOf(line.textKey));
    shown += 1;
}

std::string StoryLayer::textOf(const std::string& key) const {
    if (ownLevel) {
        // A custom text spells a line break as a backslash and an n, which becomes a real newline
        // here. A key the level lacks falls through to the game's strings.
        if (const std::string* own = ownLevel->text(key)) return ResMgr::stringFindReplace(*own, "\\n", "\n");
    }
    return ResMgr::getInstance()->getString(key);
}

void StoryLayer::addFocusTargets(std::vector<KVFocusTarget>& out) {
    if (!portraitSprite) return;  // taken down
    const engine::Vec2 at = convertToWorldSpace(kHintPosition);
    // With the layer at the origin this is a 48 by 48 box from (486, 11). Its centre (510, 35)
    // lies inside kTapArea, so a press there counts as a tap on the panel.
    out.push_back({this, 0, {at.x - kHintReach, at.y - kHintReach, 2 * kHintReach, 2 * kHintReach}, at});
}

bool StoryLayer::onTouchBegan(engine::Touch* touch) {
    if (!kTapArea.containsPoint(touch->getLocation())) return true;
    // shown counts lines already on screen, the first included. With count 3, init leaves it at 1,
    // two taps take it to 3 and the third tap finishes.
    if (shown < count) showStory();
    else finish();
    return true;
}

// Lets go of the story's own pause only: a pause dialog or a hit-stop that holds the
// battle as well keeps it paused.
void StoryLayer::finish() {
    // Done before getRemoved, which may release the last reference to this layer and gameLayer
    // with it.
    if (gameLayer) gameLayer->holdPause(PauseOwner::Story, false);
    getRemoved();
}

void StoryLayer::getRemoved() {
    // The children are about to be released, so the pointers are cleared first. Leaving the parent
    // comes last because it may destroy the layer; no member may be used after it.
    portraitSprite = nullptr;
    textLabel = nullptr;
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}
