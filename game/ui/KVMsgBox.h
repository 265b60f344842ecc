#pragma once
// The message box: a board with a text and an OK button, optionally a Cancel button,
// each calling a selector of the target and then closing the box. It never closes on
// a tap outside. Texts come from the string table by key; a null key leaves its
// element out. The most recently created box is reachable for the Back key.
//
// Callers place the box at (0, 0): its board sits at (400, 260), the OK button at
// (400, 190) alone or (330, 190) beside Cancel at (490, 190).

#include "ui/KVDialog.h"
#include "ui/KVSelector.h"

namespace engine {
class LabelTTF;
}
class KVButton;

class KVMsgBox : public KVDialog {
public:
    static KVMsgBox* create(engine::Ref* target, const char* textKey, const char* okKey, SEL_CallFunc okSelector,
                            const char* cancelKey, SEL_CallFunc cancelSelector);
    // The same, with `text` shown as it is instead of a key (the button labels stay keys).
    static KVMsgBox* create(engine::Ref* target, const char* text, const char* okKey, SEL_CallFunc okSelector,
                            const char* cancelKey, SEL_CallFunc cancelSelector, bool textIsLiteral);
    bool init(engine::Ref* target, const char* textKey, const char* okKey, SEL_CallFunc okSelector,
              const char* cancelKey, SEL_CallFunc cancelSelector);
    bool init(engine::Ref* target, const char* text, const char* okKey, SEL_CallFunc okSelector,
              const char* cancelKey, SEL_CallFunc cancelSelector, bool textIsLiteral);
    using KVDialog::init;

    // Each runs its selector, then removes the box.
    void menuOkCallback(engine::Ref* sender);
    void menuCancelCallback(engine::Ref* sender);

    static KVMsgBox* getCurMsgBox();

    KVButton* getOkButton() const { return okButton; }
    KVButton* getCancelButton() const { return cancelButton; }
    engine::LabelTTF* getTextLabel() const { return textLabel; }

    KVMsgBox();
    ~KVMsgBox() override;

private:
    bool build(const char* text, const char* okKey, const char* cancelKey);
    void closeWith(SEL_CallFunc selector);

    SEL_CallFunc okSelector = nullptr;
    SEL_CallFunc cancelSelector = nullptr;
    KVButton* okButton = nullptr;      // child
    KVButton* cancelButton = nullptr;  // child
    engine::LabelTTF* textLabel = nullptr;  // child

    static KVMsgBox* s_curMsgBox;
};
