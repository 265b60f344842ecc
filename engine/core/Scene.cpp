/*
 * Builds an autoreleased node that copies the director's window size once, at init, and ignores
 * its anchor when positioned.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
