/*
 * Plays the opening as a chain in which each step starts the next. init builds the portraits, the
 * eye, the skip button and both texts up front, then showOpenTalk sets the texts moving. The end
 * of the second text calls showStep1, the end of the rival's entrance calls showStep3, and the
 * completed eye movement leads to enterGame. The steps hand over through callbacks that capture
 * the layer; no variable records the current step. A missing portrait or eye is passed over in a
 * way that still reaches the main menu.
 */
#include "screens/StartLogoScene.h"

#include <algorithm>

#include "app/ResMgr.h"
#include "battle/BattleExits.h"
#include "battle/ScreenShake.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/MenuItemLabel.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "screens/MainMenuScene.h"

namespace {

constexpr const char* kPortraitSheet = "ui/gamescene.plist";
constexpr const char* kHeroFrame = "dialog_role_kaelun.png";
constexpr const char* kRivalFrame = "dialog_role_ruvel.png";
constexpr const char* kSkillArmature = "skill";
constexpr const char* kFont = "Marker Felt";

constexpr float kTextSize = 26.f;
constexpr float kSkipSize = 20.f;
constexpr float kAnimationSpeed = 0.5f;

// Placement: the portraits sit behind everything, the eye behind them.
constexpr int kTextZ = 0;
constexpr int kPortraitZ = -1;
constexpr int kSkillZ = -2;
constexpr int kSkipZ = 4;

// Opening timings, in seconds.
constexpr float kFadeIn = 0.8f;
constexpr float kFadeOut = 0.8f;
constexpr float kTextSlide = 1.5f;
constexpr float kTextSlideBy = 50.f;
// The first text is done after 1.5 + 0.8 = 2.3 s, so this delay leaves 0.2 s between the two
// texts; a longer slide or fade-out needs a longer delay, or they overlap.
constexpr float kSecondTextDelay = 2.5f;
constexpr float kPortraitSlide = 0.6f;
// The busts are about 280 points wide at their opening scale; sliding each in by 150
// leaves them face to face with a gap between, where 220 would pile one onto the other.
constexpr float kPortraitSlideBy = 150.f;
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeStrength = 5.f;
constexpr float kMenuDelay = 0.1f;

}  // namespace

engine::Scene* StartLogoScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    StartLogoScene* layer = create();
    // A null return means the scene or the layer could not be built, so callers must check for it.
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

StartLogoScene* StartLogoScene::create() { return engine::createAutoreleased<StartLogoScene>(); }

// The children run actions whose callbacks capture this layer, so they are removed here, while its
// own members still exist, rather than later in a base destructor.
StartLogoScene::~StartLogoScene() { removeAllChildrenWithCleanup(true); }

bool StartLogoScene::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 0))) return false;
    // The frames must be loaded before addPortraits looks them up by name.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kPortraitSheet);
    addPortraits();
    addSkillArmature();
    addSkipButton();
    addTexts();
    MainMenuScene::playMenuMusic();
    // Comes after addTexts, because it uses both text pointers without a null check.
    showOpenTalk();
    return true;
}

void StartLogoScene::addPortraits() {
    // Hidden and clear until their entrance, which fades them in.
    auto place = [this](const char* frame, engine::Vec2 at, float scale) {
        engine::Sprite* portrait = engine::Sprite::createWithSpriteFrameName(frame);
        // A missing frame leaves the member null, which the later steps test before they use it.
        if (!portrait) return portrait;
        portrait->setPosition(at);
        portrait->setScale(scale);
        portrait->setVisible(false);
        portrait->setOpacity(0);
        addChild(portrait, kPortraitZ);
        return portrait;
    };
    // With the slide of 150 the rival stops at x = 550 and the hero at x = 250, 300 points between
    // their centres.
    rivalPortrait = place(kRivalFrame, {700.f, 234.f}, 1.3f);
    heroPortrait = place(kHeroFrame, {100.f, 240.f}, 1.4f);
}

void StartLogoScene::addSkillArmature() {
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo("armature/skill.png", "armature/skill.plist",
                                                                   "armature/skill.xml");
    skillArmature = engine::Armature::create(kSkillArmature);
    if (!skillArmature) return;
    skillArmature->getAnimation()->setSpeedScale(kAnimationSpeed);
    skillArmature->setAnchorPoint({0.5f, 0.5f});
    skillArmature->setPosition(400.f, 250.f);
    skillArmature->setScale(1.2f);
    skillArmature->getAnimation()->connectMovementEvent(
        *this, [this](engine::Armature* a, engine::MovementEventType type, const std::string& id) {
            OnAnimationEvent(a, type, id);
        });
    addChild(skillArmature, kSkillZ);
}

void StartLogoScene::addSkipButton() {
    engine::LabelTTF* label = engine::LabelTTF::create(ResMgr::getInstance()->getString("skip"), kFont, kSkipSize);
    auto* item = engine::MenuItemLabel::create(label, [this](engine::Ref* sender) { menuOnSkip(sender); });
    engine::Menu* menu = engine::Menu::create({item});
    // Centred at its place, unless a longer word (another language's) would leave the screen.
    constexpr float kSkipX = 750.f, kScreenRight = 800.f, kEdge = 10.f;
    // The label's right edge stays at or left of 790. A word 60 wide keeps x = 750, since 790 - 30
    // = 760 is larger; one 120 wide moves to 790 - 60 = 730.
    menu->setPosition(std::min(kSkipX, kScreenRight - kEdge - label->getContentSize().width / 2), 50.f);
    addChild(menu, kSkipZ);
}

void StartLogoScene::addTexts() {
    auto text = [this](const char* key, engine::Vec2 at, engine::Vec2 anchor) {
        engine::LabelTTF* label = engine::LabelTTF::create(ResMgr::getInstance()->getString(key), kFont, kTextSize);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        label->setOpacity(0);
        addChild(label, kTextZ);
        return label;
    };
    // Each text is anchored at the edge it enters from, so a longer translation grows towards the
    // middle: the left one slides from x = 10 to 60, the right one from 790 to 740.
    text1 = text("open_text_1", {10.f, 280.f}, {0.f, 0.f});
    text2 = text("open_text_2", {790.f, 140.f}, {1.f, 0.f});
}

void StartLogoScene::showOpenTalk() {
    using namespace engine;
    text1->runAction(Sequence::create(Spawn::create(FadeIn::create(kFadeIn), MoveBy::create(kTextSlide, {kTextSlideBy, 0.f})),
                                      FadeOut::create(kFadeOut)));
    // Only the second text carries the chain on. Its sequence takes 2.5 + 1.5 + 0.8 = 4.8 s before
    // showStep1 runs.
    text2->runAction(Sequence::create(
        DelayTime::create(kSecondTextDelay),
        Spawn::create(FadeIn::create(kFadeIn), MoveBy::create(kTextSlide, {-kTextSlideBy, 0.f})),
        FadeOut::create(kFadeOut), CallFunc::create([this] { showStep1(); })));
}

void StartLogoScene::showStep1() {
    using namespace engine;
    if (skillArmature) skillArmature->setVisible(false);
    auto entrance = [](float slideBy) {
        return Spawn::create(FadeIn::create(kFadeIn), MoveBy::create(kPortraitSlide, {slideBy, 0.f}));
    };
    if (heroPortrait) {
        heroPortrait->setVisible(true);
        heroPortrait->runAction(
            Sequence::create(entrance(kPortraitSlideBy), ScreenShake::create(kShakeSeconds, kShakeStrength)));
    }
    // The rival's sequence alone calls showStep3; the hero's ends without a callback. Without a
    // rival nothing else would continue the opening, hence the direct call in the else branch.
    if (rivalPortrait) {
        rivalPortrait->setVisible(true);
        rivalPortrait->runAction(Sequence::create(entrance(-kPortraitSlideBy),
                                                  ScreenShake::create(kShakeSeconds, kShakeStrength),
                                                  CallFunc::create([this] { showStep3(); })));
    } else {
        showStep3();
    }
}

void StartLogoScene::showStep3() {
    if (heroPortrait) heroPortrait->setVisible(false);
    if (rivalPortrait) rivalPortrait->setVisible(false);
    if (!skillArmature) {
        enterGame();  // no eye to wait for
        return;
    }
    skillArmature->setVisible(true);
    skillArmature->getAnimation()->play(kEyeMovement);
}

void StartLogoScene::OnAnimationEvent(engine::Armature*, engine::MovementEventType type,
                                      const std::string& movementId) {
    // Start and loop events, and other movements of the same armature, must not end the opening.
    if (type != engine::COMPLETE || movementId != kEyeMovement) return;
    // The delay runs as an action on the layer, so the change of scene happens after the
    // armature's event callback has returned, not inside it.
    runAction(engine::Sequence::create(engine::DelayTime::create(kMenuDelay),
                                       engine::CallFunc::create([this] { enterGame(); })));
}

void StartLogoScene::enterGame() { goToMainMenu(); }

void StartLogoScene::menuOnSkip(engine::Ref*) { enterGame(); }
