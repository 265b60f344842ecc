#pragma once
// The settings' controls page: every battle action with the key (or the controller
// button) it is bound to, one device at a time. Tap an action's button, then press the
// new key or button: it is bound at once (an action that had it gets the old one, see
// app/Bindings.h). Escape cancels the wait; Back leaves the page. The device button
// switches between keyboard and controller; another resets both to the defaults.

#include <array>
#include <optional>

#include "app/Bindings.h"
#include "engine/render/LayerColor.h"

namespace engine {
class Scene;
}
class KVButton;

class ControlsScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static ControlsScene* create();
    bool init() override;
    void onExit() override;
    void keyBackClicked() override;

    // Waits for the next key or button of the page's device for the action.
    void menuOnAction(BattleAction action);
    void menuOnDevice();
    void menuOnReset();
    // What the wait gets: true when it bound the action (the press goes no further).
    bool onPressed(InputDevice device, int code);
    void updateButtons();

    InputDevice getDevice() const { return device; }
    std::optional<BattleAction> getWaitingAction() const { return waiting; }
    KVButton* getActionButton(BattleAction action) const { return actionButtons[static_cast<size_t>(action)]; }
    KVButton* getDeviceButton() const { return deviceButton; }
    KVButton* getResetButton() const { return resetButton; }

private:
    void stopWaiting();

    InputDevice device = InputDevice::Keyboard;
    std::optional<BattleAction> waiting;
    std::array<KVButton*, static_cast<size_t>(BattleAction::Count)> actionButtons{};  // in the menu
    KVButton* deviceButton = nullptr;
    KVButton* resetButton = nullptr;
};
