/*
 * Builds the page that rebinds battle actions and runs its wait for a key press. A tap on an
 * action's button sets the waiting action and hands PadLayout a capture that feeds presses to
 * onPressed, which either binds the press and ends the wait or lets it through. The waiting action
 * and the capture are set together in menuOnAction and cleared together in stopWaiting.
 * updateButtons redraws the texts from that state and the bindings, so handlers that change either
 * call it last.
 */
#include "screens/ControlsScene.h"

#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/platform/PadLayout.h"
#include "engine/render/LabelTTF.h"
#include "screens/SettingsPage.h"
#include "ui/Navigation.h"

namespace {

constexpr const char* kFont = "Marker Felt";
constexpr float kNameSize = 22.f;
constexpr float kBindingSize = 20.f;
constexpr float kBottomSize = 16.f;
constexpr int kFrontZ = 1;
constexpr const char* kBindingFrame = "alert_button.png";

// Two columns of five actions: the name right-aligned, then its binding.
constexpr int kRowsPerColumn = 5;
// Indexed by column, so these two arrays allow action values 0 to 9; an eleventh action would read
// past them.
constexpr float kNameRight[] = {190.f, 590.f};
constexpr float kBindingX[] = {275.f, 675.f};
constexpr float kFirstRowY = 345.f;
constexpr float kRowStep = 60.f;
constexpr float kBottomY = 38.f;

const engine::Color3B kNameColor(255, 255, 255);
const engine::Color3B kWaitingColor(255, 220, 90);

}  // namespace

engine::Scene* ControlsScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    ControlsScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

ControlsScene* ControlsScene::create() { return engine::createAutoreleased<ControlsScene>(); }

bool ControlsScene::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
    // The page's back button shares the Back key's handler, so during a wait a tap on it cancels
    // the wait and stays on the page.
    engine::Menu* menu = settings_page::build(this, [this](engine::Ref*) { keyBackClicked(); });
    for (const BattleActionInfo& info : battleActions()) {
        // The enum value, not the place in the list, picks the cell and the slot in actionButtons.
        // Value 7 gives column 1 and row 2, so y is 345 - 2 * 60 = 225.
        const int i = static_cast<int>(info.action);
        const int column = i / kRowsPerColumn;
        const float y = kFirstRowY - kRowStep * static_cast<float>(i % kRowsPerColumn);
        if (engine::LabelTTF* name = engine::LabelTTF::create(settings_page::text(info.textKey), kFont, kNameSize)) {
            name->setAnchorPoint({1.f, 0.5f});
            name->setPosition(kNameRight[column], y);
            name->setColor(kNameColor);
            addChild(name, kFrontZ);
        }
        KVButton* b = settings_page::addButton(menu, kBindingFrame, {kBindingX[column], y},
                                               [this, a = info.action](engine::Ref*) { menuOnAction(a); });
        if (b) b->setFontSize(kBindingSize);
        // A null button is stored too; updateButtons skips it.
        actionButtons[static_cast<size_t>(i)] = b;
    }
    deviceButton = settings_page::addButton(menu, kBindingFrame, {310.f, kBottomY}, [this](engine::Ref*) { menuOnDevice(); });
    resetButton = settings_page::addButton(menu, kBindingFrame, {490.f, kBottomY}, [this](engine::Ref*) { menuOnReset(); });
    for (KVButton* b : {deviceButton, resetButton}) {
        if (b) b->setFontSize(kBottomSize);
    }
    if (resetButton) resetButton->setText(settings_page::text("button_resetcontrols"));
    updateButtons();
    setKeypadEnabled(true);
    return true;
}

// The capture holds a bare this, so it must not outlast the page. stopWaiting does nothing without
// a wait, which leaves alone a capture set elsewhere.
void ControlsScene::onExit() {
    stopWaiting();
    engine::LayerColor::onExit();
}

void ControlsScene::updateButtons() {
    for (const BattleActionInfo& info : battleActions()) {
        KVButton* b = actionButtons[static_cast<size_t>(info.action)];
        if (!b) continue;
        const bool isWaiting = waiting == info.action;
        const char* prompt = device == InputDevice::Keyboard ? "controls_presskey" : "controls_pressbutton";
        b->setText(isWaiting ? settings_page::text(prompt) : bindingLabel(info.action, device));
        b->setTextColor(isWaiting ? kWaitingColor : kNameColor);
    }
    if (deviceButton) {
        deviceButton->setText(
            settings_page::text(device == InputDevice::Keyboard ? "controls_keyboard" : "controls_controller"));
    }
}

void ControlsScene::menuOnAction(BattleAction action) {
    // A tap on a second action during a wait moves the wait to it; the refresh below gives the
    // first button its binding text back.
    waiting = action;
    engine::PadLayout::setCapture([this](engine::PadLayout::Device d, int code) {
        return onPressed(d == engine::PadLayout::Device::Keyboard ? InputDevice::Keyboard : InputDevice::Controller, code);
    });
    updateButtons();
}

bool ControlsScene::onPressed(InputDevice from, int code) {
    // Another device's press, or a key the game keeps (the arrows, Escape), goes on as
    // usual: it can still move about the page or cancel.
    if (!waiting || from != device || !Bindings::canBind(from, code)) return false;
    // Bound before stopWaiting, which empties waiting. The refresh then covers the whole page,
    // because a bind can change another action's key as well.
    Bindings::bind(*waiting, device, code);
    stopWaiting();
    updateButtons();
    return true;
}

void ControlsScene::stopWaiting() {
    if (!waiting) return;
    waiting.reset();
    engine::PadLayout::setCapture(nullptr);
}

void ControlsScene::menuOnDevice() {
    // The wait belongs to the device shown, which onPressed compares each press against, so it
    // ends before the switch.
    stopWaiting();
    device = device == InputDevice::Keyboard ? InputDevice::Controller : InputDevice::Keyboard;
    updateButtons();
}

void ControlsScene::menuOnReset() {
    stopWaiting();
    Bindings::resetToDefaults();
    updateButtons();
}

void ControlsScene::keyBackClicked() {
    if (waiting) {
        stopWaiting();
        updateButtons();
        return;
    }
    popScreen(this);
}
