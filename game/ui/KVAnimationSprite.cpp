/*
 * Steps a sprite through a range of its frame list as time passes. The addFrames variants end in
 * one check that stores the list and shows a frame; startAnimation then validates the range,
 * resets the play state through beginAnimation and schedules update. update turns elapsed time
 * into steps and counts rounds until finish stops the animation, calls back and may remove the
 * sprite. Frames must be added before a start, as an empty list accepts no range.
 */
#include "ui/KVAnimationSprite.h"

#include "engine/render/SpriteFrameCache.h"

namespace {

// Runs before ordinary updates, so a frame shown this tick is what others see.
constexpr int kUpdatePriority = -1;

// Hands out the sprite only if fill succeeds. It is not autoreleased before that, so a failure
// deletes it directly.
template <class Fill>
KVAnimationSprite* createEmptyThen(Fill fill) {
    auto* sprite = new KVAnimationSprite();
    if (sprite->init() && fill(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

}  // namespace

KVAnimationSprite* KVAnimationSprite::createWithPlist(const std::string& plist) {
    return createEmptyThen([&](KVAnimationSprite* s) { return s->addFrames(plist); });
}

KVAnimationSprite* KVAnimationSprite::createWithFrames(FrameList* list) {
    return createEmptyThen([&](KVAnimationSprite* s) { return s->addFrames(list); });
}

// ---- frames ------------------------------------------------------------------------------

namespace {

// The sheet's frames in the order the file lists them.
KVAnimationSprite::FrameList* framesOfSheet(const std::string& plist) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    const std::vector<std::string>* names = cache.frameNamesOfFile(plist);
    if (!names) return nullptr;
    auto* list = KVAnimationSprite::FrameList::createWithCapacity(names->size());
    for (const std::string& name : *names) {
        // A name without a frame is skipped, so the frames after it move down one number.
        if (engine::SpriteFrame* frame = cache.spriteFrameByName(name)) list->addObject(frame);
    }
    return list;
}

}  // namespace

bool KVAnimationSprite::addFrames(const std::string& plist) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
    if (!addFrames(framesOfSheet(plist))) return false;
    ownsFrames = true;
    return true;
}

bool KVAnimationSprite::addFrames(const std::string& plist, const std::string& texture) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist, texture);
    if (!addFrames(framesOfSheet(plist))) return false;
    ownsFrames = true;
    return true;
}

bool KVAnimationSprite::addFrames(FrameList* list) { return addFrames(list, 0); }

bool KVAnimationSprite::addFrames(FrameList* list, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge value. An empty list
    // fails too, since index 0 is not below count 0.
    if (!list || index < 0 || static_cast<size_t>(index) >= list->count()) return false;
    frames = list;
    ownsFrames = false;
    showFrame(index);
    return true;
}

int KVAnimationSprite::getFrameCount() const { return frames ? static_cast<int>(frames->count()) : 0; }

int KVAnimationSprite::getDisplayedFrameIndex() const {
    for (int i = 0; i < getFrameCount(); ++i) {
        if (isFrameDisplayed(frames->objectAtIndex(static_cast<size_t>(i)))) return i;
    }
    return -1;
}

void KVAnimationSprite::showFrame(int index) { setDisplayFrame(frames->objectAtIndex(static_cast<size_t>(index))); }

// ---- playing -------------------------------------------------------------------------------

bool KVAnimationSprite::acceptsStart(int from, int to, int fps) const {
    if (fps != kKeepFrameRate && fps <= 0) return false;
    const int count = getFrameCount();
    // With 5 frames both ends must lie in 1 to 5, so 5 to 1 is accepted; with no frames nothing
    // is.
    return from >= 1 && to >= 1 && from <= count && to <= count;
}

bool KVAnimationSprite::startAnimation(int from, int to, int loops, SEL_CallFunc selector, engine::Ref* receiver,
                                       int fps, bool pingPongOn, bool removeAtEnd) {
    if (!acceptsStart(from, to, fps)) return false;
    beginAnimation(from, to, loops, receiver, fps, pingPongOn, removeAtEnd);
    // Set after beginAnimation, which clears both selectors when it interrupts a running
    // animation.
    callFuncSelector = selector;
    return true;
}

bool KVAnimationSprite::startAnimation(int from, int to, int loops, SEL_CallFuncN selector, engine::Ref* receiver,
                                       int fps, bool pingPongOn, bool removeAtEnd) {
    if (!acceptsStart(from, to, fps)) return false;
    beginAnimation(from, to, loops, receiver, fps, pingPongOn, removeAtEnd);
    callFuncNSelector = selector;
    return true;
}

// Selectors are dropped only when a running animation is interrupted: after one that
// finished by itself, the selector of the other kind stays and runs again at the end.
void KVAnimationSprite::beginAnimation(int from, int to, int loops, engine::Ref* receiver, int fps,
                                       bool pingPongOn, bool removeAtEnd) {
    if (running) {
        stopAnimaiton();
        callFuncSelector = nullptr;
        callFuncNSelector = nullptr;
        elapsed = 0.f;
    }
    running = true;
    startIndex = from - 1;
    endIndex = to - 1;
    loopTimes = loops;
    target = receiver;
    if (fps != kKeepFrameRate) frameInterval = 1.0f / static_cast<float>(fps);
    pingPong = pingPongOn;
    forward = true;
    // Only the index is set; the old frame stays on screen until update completes an interval.
    currentIndex = startIndex;
    loopCount = 0;
    removeOnEnd = removeAtEnd;
    scheduleUpdateWithPriority(kUpdatePriority);
    // Off the scene the sprite waits for onEnter, which resumes it.
    if (isRunning()) resumeSchedulerAndActions();
}

void KVAnimationSprite::stopAnimaiton() {
    running = false;
    unscheduleUpdate();
}

void KVAnimationSprite::stepIndex() {
    if (startIndex == endIndex) return;
    const int towards = forward ? endIndex : startIndex;
    // The sign follows the goal, so a range of 3 to 1 steps down on the way forth and up on the
    // way back.
    currentIndex += towards > currentIndex ? 1 : -1;
}

void KVAnimationSprite::update(float dt) {
    if (!running) return;
    elapsed += dt;
    // A long tick takes several steps: 0.5 s at a 0.2 s interval shows two frames in a row and
    // leaves 0.1 s for the next update.
    while (elapsed >= frameInterval) {
        elapsed -= frameInterval;
        showFrame(currentIndex);
        if (currentIndex == endIndex) {
            if (pingPong) {
                // The turn ends this update; what is left of elapsed waits a frame.
                forward = false;
                stepIndex();
                return;
            }
            // The count is at least 1 here, so a loops value of 0 or below doesn't match and play
            // goes on.
            if (++loopCount == loopTimes) return finish();
            currentIndex = startIndex;
        } else if (currentIndex == startIndex && !forward) {
            // A ping-pong round ends back at the start: frames 1 to 3 play 1, 2, 3, 2, 1 and then
            // count once. The next round goes on with 2, so the turning frames are not shown
            // twice.
            if (++loopCount == loopTimes) return finish();
            forward = true;
            stepIndex();
        } else {
            stepIndex();
        }
    }
}

void KVAnimationSprite::finish() {
    engine::RefPtr<KVAnimationSprite> keep = this;  // a call-back may drop the last reference
    // Read now, since a call-back may start this sprite again and overwrite the flag.
    const bool removeAfter = removeOnEnd;
    // Stopped before the call-backs; stopping afterwards would also end an animation that one of
    // them had just started.
    stopAnimaiton();
    if (target) {
        kvCall(target, callFuncSelector);
        kvCall(target, callFuncNSelector, this);
    }
    if (removeAfter) removeObjectItself();
}

void KVAnimationSprite::removeObjectItself() { removeFromParentAndCleanup(true); }
