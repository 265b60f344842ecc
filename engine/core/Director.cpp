/*
 * Scene changes are only recorded when requested: runWithScene, replaceScene, pushScene and
 * popScene edit the stack at once and leave the target in _nextScene. mainLoop performs the switch
 * after actions and scheduled callbacks have run, so those callbacks never lose the running scene
 * midway. After end, the next mainLoop call tears the scenes down instead of running a frame.
 */
#include "engine/core/Director.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameClock.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

bool Director::exists() { return g_director != nullptr; }

void Director::destroyInstance() {
    if (!g_director) return;
    // g_director stays set during the purge, so exit and cleanup code calling getInstance reaches
    // this director rather than creating a new one. The pool is drained while the services still
    // exist, then again for objects released into it during deletion.
    g_director->purgeScenes();
    AutoreleasePool::current().drain();
    delete g_director;
    g_director = nullptr;
    AutoreleasePool::current().drain();
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _touchDispatcher(std::make_unique<TouchDispatcher>()),
      _keypadDispatcher(std::make_unique<KeypadDispatcher>()) {}

Director::~Director() {
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!_stack.empty()) {
        replaceScene(scene);
        return;
    }
    _stack.emplace_back(scene);
    _nextScene = scene;
    _sendCleanupToScene = false;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_stack.empty()) {
        runWithScene(scene);
        return;
    }
    // Only the top entry changes: [A, B] replaced with C becomes [A, C]. B stays alive through
    // _runningScene until the switch.
    _stack.back() = scene;
    _nextScene = scene;
    _sendCleanupToScene = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    _stack.emplace_back(scene);
    _nextScene = scene;
    // The covered scene gets onExit but no cleanup, so its actions and callbacks survive for its
    // return.
    _sendCleanupToScene = false;
}

void Director::popScene() {
    if (_stack.size() < 2) {
        std::fprintf(stderr, "kaelun: a screen asked to pop the last scene; it stays\n");
        return;
    }
    _stack.pop_back();
    _nextScene = _stack.back();
    _sendCleanupToScene = true;
}

void Director::end() { _ended = true; }

bool Director::setAnimationInterval(double seconds) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return false;
    _animationInterval = seconds;
    return true;
}

void Director::setNextScene() {
    RefPtr<Scene> next = _nextScene;
    // Cleared before the callbacks below, so a scene change requested from onExit or onEnter is
    // kept for the next frame.
    _nextScene = nullptr;
    if (_runningScene) {
        RefPtr<Scene> old = _runningScene;
        old->onExit();
        if (_sendCleanupToScene) old->cleanup();
    }
    _runningScene = next;
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
    if (_sceneListener) _sceneListener(_runningScene.get());
}

void Director::mainLoop(float dt, bool render) {
    if (_ended) {
        purgeScenes();
        AutoreleasePool::current().drain();
        return;
    }
    if (_animating) {
        GameClock::advance(dt);
        _actionManager->update(dt);
        _scheduler->update(dt);
        // The new scene is drawn in this frame but gets its first update in the next.
        if (_nextScene) setNextScene();
        if (render && _renderer && _runningScene) drawScene();
        ++_totalFrames;
    }
    AutoreleasePool::current().drain();
}

void Director::setOverlay(Node* overlay) {
    if (overlay == _overlay) return;
    // Retained before the old overlay is released, in case the old one holds the last reference to
    // the new.
    if (overlay) overlay->retain();
    if (_overlay) _overlay->release();
    _overlay = overlay;
}

void Director::drawScene() {
    _renderer->beginFrame();
    _runningScene->visit(*_renderer, AffineTransform::identity());
    if (_overlay) _overlay->visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
}

void Director::purgeScenes() {
    // mainLoop comes here on every call after end, and destroyInstance may follow; only the first
    // call does the work.
    if (_purged) return;
    _purged = true;
    _nextScene = nullptr;
    if (_runningScene) {
        RefPtr<Scene> old = _runningScene;
        old->onExit();
        old->cleanup();
        _runningScene = nullptr;
    }
    // Scenes below the running one left the screen when they were covered; clean them up too.
    auto stack = std::move(_stack);
    for (auto& s : stack) s->cleanup();
    stack.clear();
    _touchDispatcher->removeAllDelegates();
    _keypadDispatcher->removeAllDelegates();
    _keypadDispatcher->setUnansweredBack(nullptr);
    setOverlay(nullptr);
}

}  // namespace engine
