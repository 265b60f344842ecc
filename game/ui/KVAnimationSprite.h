#pragma once
// A sprite that plays a range of its frames at a frame rate, a number of times or
// forever, optionally forth and back, and can call back and remove itself at the end.
//
// Frame numbers given to startAnimation count from 1; the range may run backwards.
// Until a frame rate is given the sprite steps every 0.2 s.

#include <string>

#include "engine/core/Array.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "ui/KVSelector.h"

class KVAnimationSprite : public engine::Sprite {
public:
    using FrameList = engine::Array<engine::SpriteFrame>;
    static constexpr int kKeepFrameRate = -1;
    static constexpr float kDefaultFrameInterval = 0.2f;

    // Null when the sheet has no frames.
    static KVAnimationSprite* createWithPlist(const std::string& plist);
    // Null when the list is null or empty.
    static KVAnimationSprite* createWithFrames(FrameList* frames);

    // Every variant shows a frame at once and so needs at least one: an empty or missing
    // list is refused (false) and the sprite keeps what it had.
    bool addFrames(const std::string& plist);
    bool addFrames(const std::string& plist, const std::string& texture);
    bool addFrames(FrameList* frames);
    bool addFrames(FrameList* frames, int index);

    // Plays frames from..to (1-based, inclusive). loops <= 0 plays forever. fps -1 keeps
    // the current interval; any other fps of 0 or below has no interval and is refused,
    // as is a range outside the frame list: the call returns false and changes nothing.
    bool startAnimation(int from, int to, int loops, SEL_CallFunc selector, engine::Ref* target, int fps,
                        bool pingPong, bool removeOnEnd);
    bool startAnimation(int from, int to, int loops, SEL_CallFuncN selector, engine::Ref* target, int fps,
                        bool pingPong, bool removeOnEnd);
    void stopAnimaiton();
    int getFrameCount() const;
    void removeObjectItself();

    bool isAnimating() const { return running; }
    float getFrameInterval() const { return frameInterval; }
    // 0-based index of the frame on screen, or -1 when it is none of the list.
    int getDisplayedFrameIndex() const;

    void update(float dt) override;

    KVAnimationSprite() = default;

private:
    bool acceptsStart(int from, int to, int fps) const;
    void beginAnimation(int from, int to, int loops, engine::Ref* target, int fps, bool pingPong, bool removeOnEnd);
    void stepIndex();
    void showFrame(int index);
    void finish();

    engine::RefPtr<FrameList> frames;
    int startIndex = 0;
    int endIndex = 0;
    int currentIndex = 0;
    int loopCount = 0;
    int loopTimes = 0;
    float frameInterval = kDefaultFrameInterval;
    SEL_CallFunc callFuncSelector = nullptr;
    SEL_CallFuncN callFuncNSelector = nullptr;
    engine::Ref* target = nullptr;
    float elapsed = 0.f;
    bool pingPong = false;
    bool forward = true;
    bool ownsFrames = false;
    bool running = false;
    bool removeOnEnd = false;
};
