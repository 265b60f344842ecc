/*
 * Assembles a modal box out of child nodes and turns a press on either button into one call on the
 * owner, followed by the box's removal. The create and init overloads without a flag forward to
 * the full ones, which settle the wording, start the dialog base and leave the children to build.
 * Both button callbacks meet in closeWith. A static pointer, set by the constructor and cleared by
 * the destructor, tracks the newest box.
 */
#include "ui/KVMsgBox.h"

#include <string>

#include "app/ResMgr.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "ui/KVButton.h"

namespace {

constexpr const char* kBoardFrame = "alert_board.png";
constexpr const char* kButtonFrame = "alert_button.png";
constexpr const char* kFont = "Marker Felt";
constexpr float kFontSize = 20.f;
const engine::Size kTextBox(300.f, 130.f);
const engine::Vec2 kBoardPosition(400.f, 260.f);
const engine::Vec2 kTextPosition(410.f, 280.f);
const engine::Vec2 kLoneOkPosition(400.f, 190.f);
const engine::Vec2 kOkPosition(330.f, 190.f);
const engine::Vec2 kCancelPosition(490.f, 190.f);

std::string textOf(const char* key) { return ResMgr::getInstance()->getString(key); }

}  // namespace

KVMsgBox* KVMsgBox::s_curMsgBox = nullptr;

KVMsgBox::KVMsgBox() { s_curMsgBox = this; }

KVMsgBox::~KVMsgBox() {
    // A newer box may have taken the pointer over. If A is created and then B, destroying A leaves
    // B current; destroying B first leaves null, not A.
    if (s_curMsgBox == this) s_curMsgBox = nullptr;
}

KVMsgBox* KVMsgBox::getCurMsgBox() { return s_curMsgBox; }

KVMsgBox* KVMsgBox::create(engine::Ref* target, const char* textKey, const char* okKey, SEL_CallFunc ok,
                           const char* cancelKey, SEL_CallFunc cancel) {
    return create(target, textKey, okKey, ok, cancelKey, cancel, false);
}

KVMsgBox* KVMsgBox::create(engine::Ref* target, const char* text, const char* okKey, SEL_CallFunc ok,
                           const char* cancelKey, SEL_CallFunc cancel, bool textIsLiteral) {
    auto* box = new KVMsgBox();
    if (box->init(target, text, okKey, ok, cancelKey, cancel, textIsLiteral)) {
        box->autorelease();
        return box;
    }
    // The constructor has already made this box the current one, so it must go through the
    // destructor, which takes the pointer back.
    delete box;
    return nullptr;
}

bool KVMsgBox::init(engine::Ref* target, const char* textKey, const char* okKey, SEL_CallFunc ok,
                    const char* cancelKey, SEL_CallFunc cancel) {
    return init(target, textKey, okKey, ok, cancelKey, cancel, false);
}

// An outside tap must not close the box, and the dialog's close selector is the
// cancel selector, so closing the box by any other path still reads as a cancel.
bool KVMsgBox::init(engine::Ref* target, const char* text, const char* okKey, SEL_CallFunc ok,
                    const char* cancelKey, SEL_CallFunc cancel, bool textIsLiteral) {
    if (!KVDialog::init(target, cancel, false)) return false;
    okSelector = ok;
    cancelSelector = cancel;
    // Declared outside the branch because build receives a bare pointer into it; the characters
    // have to live until build returns.
    std::string shown;
    if (text) shown = textIsLiteral ? std::string(text) : textOf(text);
    return build(text ? shown.c_str() : nullptr, okKey, cancelKey);
}

bool KVMsgBox::build(const char* text, const char* okKey, const char* cancelKey) {
    if (engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(kBoardFrame)) {
        board->setPosition(kBoardPosition);
        // Below zero, so the board lies under the text at 0 and the buttons at 1. The box still
        // opens without its board or text; only a requested button that cannot be made fails the
        // build.
        addChild(board, -1);
    }
    if (text) {
        textLabel = engine::LabelTTF::create(text, kFont, kFontSize, kTextBox, engine::TextHAlignment::Center,
                                             engine::TextVAlignment::Center);
        if (textLabel) {
            textLabel->setColor(engine::Color3B(255, 255, 255));
            textLabel->setPosition(kTextPosition);
            addChild(textLabel, 0);
        }
    }
    if (okKey) {
        okButton = KVButton::create(kButtonFrame, textOf(okKey), [this](engine::Ref* s) { menuOkCallback(s); });
        if (!okButton) return false;
        okButton->setTextColor(engine::Color3B(255, 255, 255));
        okButton->setPosition(cancelKey ? kOkPosition : kLoneOkPosition);
        addChild(okButton, 1);
    }
    if (cancelKey) {
        cancelButton =
            KVButton::create(kButtonFrame, textOf(cancelKey), [this](engine::Ref* s) { menuCancelCallback(s); });
        if (!cancelButton) return false;
        cancelButton->setTextColor(engine::Color3B(255, 255, 255));
        cancelButton->setPosition(kCancelPosition);
        addChild(cancelButton, 1);
    }
    return true;
}

// The selector runs first: it may open the next screen while the box still stands.
void KVMsgBox::closeWith(SEL_CallFunc selector) {
    // The selector may drop the last other reference to the box, for instance by removing it from
    // its parent. This one keeps the object alive until both calls below are done.
    engine::RefPtr<KVMsgBox> keep = this;
    kvCall(getTarget(), selector);
    removeFromParentAndCleanup(true);
}

void KVMsgBox::menuOkCallback(engine::Ref*) { closeWith(okSelector); }
void KVMsgBox::menuCancelCallback(engine::Ref*) { closeWith(cancelSelector); }
