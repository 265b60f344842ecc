#include "ui/SaveNotice.h"

#include <filesystem>

#include "app/ResMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/storage/SaveErrors.h"
#include "ui/KVLable.h"

namespace {

constexpr float kShownSeconds = 8.f;
constexpr float kStripHeight = 44.f;
// Above every layer of every screen, the tutorials' 10000 included.
constexpr int kNoticeZ = 100000;
constexpr size_t kLongestReason = 80;

}  // namespace

std::string SaveNotice::shortReason(const std::string& problem) {
    // "/home/p/.local/share/kaelun/settings.xml: cannot write: No space left on device"
    // reads as "settings.xml: cannot write: No space left on device".
    std::string reason = problem;
    if (size_t colon = reason.find(": "); colon != std::string::npos && reason.front() == '/')
        reason = std::filesystem::path(reason.substr(0, colon)).filename().string() + reason.substr(colon);
    if (reason.size() > kLongestReason) reason = reason.substr(0, kLongestReason - 3) + "...";
    return reason;
}

engine::Node* SaveNotice::create(const std::string& problem, float seconds) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* strip = engine::LayerColor::create({0, 0, 0, 200}, win.width, kStripHeight);
    if (!strip) return nullptr;
    strip->setPosition(0.f, win.height - kStripHeight);
    const std::string text = ResMgr::getInstance()->getString("save_failed") + "\n" + shortReason(problem);
    if (KVLable* line = KVLable::node(nullptr, text)) {
        line->setTextHorizontalAlignment(engine::TextHAlignment::Center);
        line->setPosition(win.width / 2, kStripHeight / 2);
        strip->addChild(line);
    }
    strip->runAction(engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFuncN::create([](engine::Node* done) { done->removeFromParentAndCleanup(true); })));
    return strip;
}

void SaveNotice::watch() {
    // Told once: the strip stays for its seconds, following the player to the next
    // screen when the one it was on goes (a failed save often comes with a change).
    static float left = 0.f;
    static bool told = false;
    static const void* shownOn = nullptr;  // compared only, never followed
    left = 0.f;
    told = false;
    shownOn = nullptr;
    engine::Director::getInstance()->getScheduler().schedule(
        [](float dt) {
            if (!told && engine::SaveErrors::any()) told = true, left = kShownSeconds;
            if (left <= 0.f) return;
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            if (scene && scene != shownOn) {
                if (engine::Node* notice = create(engine::SaveErrors::first(), left)) scene->addChild(notice, kNoticeZ);
                shownOn = scene;
            }
            left -= dt;
        },
        &told, "save-notice", 0.f, engine::Scheduler::kRepeatForever, 0.f, false);
}
