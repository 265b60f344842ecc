/*
 * Links the game to the web page around it. Outgoing calls run page callbacks through EM_ASM and
 * do nothing when the page has not defined them. Incoming calls are C functions kept under their
 * plain names for JavaScript, and they pass on to the engine's own error reports, SDL events,
 * labels and scene graph.
 */
#include "engine/platform/web/WebHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/platform/Application.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SaveErrors.h"

// EM_ASM names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace engine::web {
namespace {

// Name, inode, size and modification time of every file in the directory. A rename
// over a file (how the settings store saves) changes the inode even when the size and
// the millisecond clock do not.
std::string directorySignature(const std::filesystem::path& dir) {
    // Lists this directory only, not its subdirectories; one that cannot be opened gives an empty
    // signature.
    std::string signature;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        struct stat st {};
        // A file that vanished since it was listed is left out.
        if (::stat(entry.path().c_str(), &st) != 0) continue;
        signature += entry.path().filename().string();
        signature += ':' + std::to_string(st.st_ino) + ':' + std::to_string(st.st_size) + ':' +
                     std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + '\n';
    }
    return signature;
}

void describe(const engine::Node* node, bool shown, std::string& texts, std::string& buttons) {
    // A hidden ancestor hides everything below it, so the flag is passed down.
    shown = shown && node->isVisible();
    const auto add = [](std::string& list, const std::string& item) { list += (list.empty() ? "" : ",") + item; };
    const auto sizeOnScreen = [node](float points) {
        const engine::AffineTransform t = node->nodeToWorldTransform();
        // The root of the determinant is the mean scale, unaffected by rotation: doubling both
        // axes gives a determinant of 4, a scale of 2, and 12 points become 24.
        return std::to_string(points * std::sqrt(std::fabs(t.a * t.d - t.b * t.c)));
    };
    if (const auto* label = dynamic_cast<const engine::LabelTTF*>(node)) {
        add(texts, sizeOnScreen(label->getFontSize()));
    } else if (const auto* counter = dynamic_cast<const engine::LabelBMFont*>(node)) {
        add(texts, sizeOnScreen(static_cast<float>(counter->getConfiguration().fontSize)));
    } else if (const auto* item = dynamic_cast<const engine::MenuItem*>(node); item && shown && node->getParent()) {
        // The item's rect is in its parent's space, so the parent's transform applies; the item's
        // own would count its position twice.
        const engine::Rect box = node->getParent()->nodeToWorldTransform().applyToRect(item->rect());
        add(buttons, "[" + std::to_string(box.getMinX()) + "," + std::to_string(box.getMinY()) + "," +
                         std::to_string(box.getMaxX()) + "," + std::to_string(box.getMaxY()) + "]");
    }
    // Hidden nodes are still descended into, because their labels count.
    for (const engine::Node* child : node->getChildren()) describe(child, shown, texts, buttons);
}

}  // namespace

void persistSavesIfChanged() {
    // Starts empty, so the first call that finds a file asks for a copy.
    static std::string last;
    std::string now = directorySignature(FileUtils::shared().dataDirectory());
    if (now == last) return;
    last = std::move(now);
    EM_ASM({
        if (Module.kaelunPersist) Module.kaelunPersist();
    });
}

void announceRunEnded(int status) {
    EM_ASM({
        if (Module.kaelunRunEnded) Module.kaelunRunEnded($0);
    }, status);
}

void announceRunStarted() {
    EM_ASM({
        if (Module.kaelunRunStarted) Module.kaelunRunStarted();
    });
}

}  // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void kaelun_saves_not_kept(const char* why) {
    // The page may pass null, which gets a general reason.
    engine::SaveErrors::report(std::string("browser storage: ") + (why ? why : "the copy failed"));
}

extern "C" EMSCRIPTEN_KEEPALIVE void kaelun_page_covered(int covered) {
    // The same window event a hidden tab sends, so the game rests the one way it knows.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = covered ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
    // SDL copies the event into its queue, so the local may go out of scope; the game sees it when
    // it next polls.
    SDL_PushEvent(&event);
}

extern "C" EMSCRIPTEN_KEEPALIVE double kaelun_frames() {
    // A double arrives as a plain JavaScript number, exact up to 2^53.
    return static_cast<double>(engine::lastRunFrameStats().frames);
}

extern "C" EMSCRIPTEN_KEEPALIVE void kaelun_set_smallest_text(double points) {
    engine::LabelTTF::setSmallestFontSize(static_cast<float>(points));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* kaelun_screen_layout() {
    // Static so the returned pointer outlives the call; the next call overwrites the text, so the
    // page must copy it first. With no running scene both lists are empty.
    static std::string json;
    std::string texts, buttons;
    if (const engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        engine::web::describe(scene, true, texts, buttons);
    json = "{\"texts\":[" + texts + "],\"buttons\":[" + buttons + "]}";
    return json.c_str();
}
