/*
 * Turns calls into director frames and input events. Touches and keys go straight to the
 * director's dispatchers and advance no frame by themselves; time moves through step, which
 * stepSeconds and tap also use.
 */
#include "engine/input/HeadlessRunner.h"

#include <cmath>

#include "engine/core/Director.h"

namespace engine {

HeadlessRunner::HeadlessRunner(float frameSeconds, bool render) : _dt(frameSeconds), _render(render) {}

void HeadlessRunner::step(int frames) {
    Director* d = Director::getInstance();
    for (int i = 0; i < frames && !d->hasEnded(); ++i) d->mainLoop(_dt, _render);
}

void HeadlessRunner::stepSeconds(float seconds) {
    // Float division may land a hair above a whole number; at 1/60 s frames, 0.5 s could give
    // 30.000002, which ceil would turn into 31 frames without the small subtraction.
    step(static_cast<int>(std::ceil(seconds / _dt - 1e-4f)));
}

void HeadlessRunner::touchDown(const Vec2& p, int id) { Director::getInstance()->getTouchDispatcher().touchDown(id, p); }
void HeadlessRunner::touchMove(const Vec2& p, int id) { Director::getInstance()->getTouchDispatcher().touchMove(id, p); }
void HeadlessRunner::touchUp(const Vec2& p, int id) { Director::getInstance()->getTouchDispatcher().touchUp(id, p); }
void HeadlessRunner::touchCancel(int id) { Director::getInstance()->getTouchDispatcher().touchCancel(id); }

void HeadlessRunner::tap(const Vec2& p, int id) {
    touchDown(p, id);
    step(1);
    touchUp(p, id);
    step(1);
}

void HeadlessRunner::pressBack() { Director::getInstance()->getKeypadDispatcher().dispatchBack(); }
void HeadlessRunner::pressMenu() { Director::getInstance()->getKeypadDispatcher().dispatchMenu(); }

}  // namespace engine
