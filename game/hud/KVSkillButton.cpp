/*
 * Runs a button through a cycle of ready, cooling and ready again. init stacks the button, a mask
 * and a radial sweep, with both covers hidden. A tap reaches the owner through clickSelector; if
 * the owner answers with playCD, the covers appear and a timed sweep runs, and its last step,
 * skillCoolDownCallBack, uncovers the button and reports through coolOverSelector. The other
 * methods use the children without null checks, so init must have succeeded first.
 */
#include "hud/KVSkillButton.h"

#include "engine/actions/Actions.h"
#include "engine/input/Menu.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "ui/KVButton.h"

namespace {
// Drawing order from back to front: button at -100, mask at 0, sweep at 100.
constexpr int kMenuZ = -100;
constexpr int kMaskZ = 0;
constexpr int kSweepZ = 100;
constexpr float kFullSweep = 100.f;
}  // namespace

KVSkillButton* KVSkillButton::createSkillButton(float cd, const std::string& maskFrame, const std::string& imageFrame,
                                                engine::Ref* receiver, SEL_MenuHandler click,
                                                SEL_MenuHandler coolOver) {
    return engine::createAutoreleased<KVSkillButton>(cd, maskFrame, imageFrame, receiver, click, coolOver);
}

bool KVSkillButton::init(float cd, const std::string& maskFrame, const std::string& imageFrame,
                         engine::Ref* receiver, SEL_MenuHandler click, SEL_MenuHandler coolOver) {
    if (!engine::Node::init()) return false;
    target = receiver;
    clickSelector = click;
    coolOverSelector = coolOver;

    button = KVButton::create(imageFrame, [this](engine::Ref* s) { skillClickCallBack(s); });
    engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName(maskFrame);
    // A second sprite of the button's own frame, so the sweep redraws the same picture over the
    // darkened button.
    engine::Sprite* sweepPicture = engine::Sprite::createWithSpriteFrameName(imageFrame);
    // Checked before anything is attached, since a missing frame would leave a child that later
    // calls dereference.
    if (!button || !mask || !sweepPicture) return false;

    button->setPosition(0.f, 0.f);
    buttonMenu = engine::Menu::create({button});
    buttonMenu->setPosition(0.f, 0.f);
    addChild(buttonMenu, kMenuZ);

    maskSprite = mask;
    maskSprite->setPosition(0.f, 0.f);
    maskSprite->setVisible(false);
    addChild(maskSprite, kMaskZ);

    progressTimer = engine::ProgressTimer::create(sweepPicture);
    progressTimer->setPosition(0.f, 0.f);
    progressTimer->setVisible(false);
    addChild(progressTimer, kSweepZ);

    cdTime = cd;
    return true;
}

void KVSkillButton::playCD() {
    button->setEnabled(false);
    maskSprite->setVisible(true);
    progressTimer->setVisible(true);
    progressTimer->setType(engine::ProgressTimer::Type::Radial);
    state = kCooling;
    // The timer stands at 100 after the last cool-down; the progress action then
    // starts the sweep from 0 again.
    progressTimer->runAction(engine::Sequence::create(
        engine::ProgressTo::create(cdTime, kFullSweep),
        engine::CallFuncN::create([this](engine::Node* n) { skillCoolDownCallBack(n); })));
}

void KVSkillButton::setSkillButtonEnabled(bool enabled) {
    if (!enabled) {
        button->setEnabled(false);
        return;
    }
    // The sweep is visible exactly from playCD to skillCoolDownCallBack, so its visibility serves
    // as the sign of a running cool-down.
    if (progressTimer->isVisible()) return;
    button->setEnabled(true);
    button->setVisible(true);
}

void KVSkillButton::activeSkillButton() { button->activate(); }

void KVSkillButton::skillClickCallBack(engine::Ref*) {
    // The state is tested as well as the button's enabled flag, so a click that gets here during a
    // cool-down still does not reach the owner.
    if (!target || state == kCooling) return;
    kvCall(target, clickSelector, this);
}

void KVSkillButton::skillCoolDownCallBack(engine::Node*) {
    maskSprite->setVisible(false);
    progressTimer->setVisible(false);
    button->setEnabled(true);
    state = kReady;
    // Called last, so the owner's selector already finds the state kReady, the covers hidden and
    // the button enabled.
    if (target) kvCall(target, coolOverSelector, this);
}
