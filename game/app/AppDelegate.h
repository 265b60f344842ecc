#pragma once
// The application's entry from the engine: the launch sequence, and going to the
// background and back.

#include <functional>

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
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    SceneFactory _firstScene;
};
