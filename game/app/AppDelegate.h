#pragma once
// The application's entry from the engine: the launch sequence, and going to the
// background and back.

#include <functional>
#include <string>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    // `firstScene` builds the scene the launch runs: the logo, or a battle for --start.
    explicit AppDelegate(SceneFactory firstScene);

    bool applicationDidFinishLaunching() override;
    // Empty when the settings and the inventory can be played on together; otherwise
    // why not: settings that say the game was played beside an inventory that never
    // held anything (lost, or moved aside as damaged), or no settings file beside an
    // inventory with the gold and upgrades of a game played. Granting the first-run
    // gold again, playing on with nothing, or starting again at scene 1 would hide the loss.
    static std::string savesProblem();
    // The window lost the player: a battle in play opens its pause menu. The background
    // hook calls it, and so does a replay where the recording says the window lost focus.
    static void pauseBattleInPlay();
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    SceneFactory _firstScene;
};
