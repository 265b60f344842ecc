#pragma once
// The director: the scene stack, the frame loop, the window's design size and the
// services every node uses (scheduler, actions, touch and key dispatch).
//
// Scene changes requested during a frame take effect between frames, after the
// frame's updates and before drawing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

class Node;
class Renderer;
class Scene;

class Director {
public:
    static Director* getInstance();
    // False after `destroyInstance` (and before the first `getInstance`).
    static bool exists();
    // Tears everything down: scenes, scheduled callbacks, actions, the pool. Tests use it
    // to start from a clean engine.
    static void destroyInstance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the top of the stack. The last scene is never popped: an empty stack would end
    // the game without a word, so the call is refused and said on stderr; quitting is
    // `end`'s job.
    void popScene();
    // Ends the main loop after the current frame; the application then closes.
    void end();
    bool hasEnded() const { return _ended; }

    Scene* getRunningScene() const { return _runningScene.get(); }
    size_t getSceneStackSize() const { return _stack.size(); }
    // The scene the stack will show next frame: after a pop, already the one below.
    Scene* getTopScene() const { return _stack.empty() ? nullptr : _stack.back().get(); }

    // The design space every position is given in (800 × 480, stretched to the window).
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setDesignResolutionSize(const Size& size) { _designSize = size; }

    // Seconds between frames; refuses zero, negative and non-finite intervals.
    bool setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    // Stops and restarts the frame loop (the application going to the background and back).
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    unsigned long getTotalFrames() const { return _totalFrames; }

    // One frame: the game clock, updates and actions, the pending scene change, drawing
    // (when a renderer is attached and `render` is true) and the release pool.
    void mainLoop(float dt, bool render = true);

    Scheduler& getScheduler() { return *_scheduler; }
    ActionManager& getActionManager() { return *_actionManager; }
    TouchDispatcher& getTouchDispatcher() { return *_touchDispatcher; }
    KeypadDispatcher& getKeypadDispatcher() { return *_keypadDispatcher; }

    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }
    // A node drawn over every scene, in design coordinates (the keyboard focus ring); it is
    // not part of any scene and takes no touches. Null: nothing.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return _overlay; }
    // Called whenever a different scene becomes the running one.
    void setSceneChangeListener(std::function<void(Scene*)> listener) { _sceneListener = std::move(listener); }

private:
    Director();
    ~Director();
    void setNextScene();
    void drawScene();
    void purgeScenes();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<TouchDispatcher> _touchDispatcher;
    std::unique_ptr<KeypadDispatcher> _keypadDispatcher;

    std::vector<RefPtr<Scene>> _stack;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    Node* _overlay = nullptr;  // retained while set
    bool _sendCleanupToScene = false;
    bool _purged = false;
    bool _ended = false;
    bool _animating = true;
    double _animationInterval = 0.2;  // until the application sets its frame rate
    unsigned long _totalFrames = 0;
    Size _designSize{800.f, 480.f};
    Renderer* _renderer = nullptr;
    std::function<void(Scene*)> _sceneListener;
};

}  // namespace engine
