#include "ui/KVFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/platform/InputDevice.h"
#include "engine/render/DrawNode.h"
#include "ui/KVButton.h"

namespace {

// A stick pushed past this (of 1) points; the d-pad always does.
constexpr float kStickPoints = 0.5f;
// A direction held this long starts to repeat, once every kRepeatSeconds.
constexpr float kRepeatAfterSeconds = 0.45f;
constexpr float kRepeatSeconds = 0.16f;
// More presses than this between two frames are not a player's.
constexpr uint32_t kMostPressesAFrame = 4;
// Off-axis targets count this many times their distance along the press.
constexpr float kOffAxisWeight = 2.f;
// A target is "in line" when it lies within this slope of the press direction.
constexpr float kInLineSlope = 2.f;

// The ring: a soft gold glow with a bright edge, a few points outside the target.
constexpr float kRingMargin = 5.f;
constexpr float kGlowRadius = 6.f;
constexpr float kEdgeRadius = 1.6f;
constexpr float kPulsePerSecond = 1.6f;
const engine::Color4B kGlowColor{255, 196, 64, 70};
const engine::Color4B kEdgeColor{255, 226, 120, 235};

KVFocus* g_focus = nullptr;  // owned by the director's overlay slot

const engine::Vec2 kDirections[4] = {{1.f, 0.f}, {0.f, 1.f}, {-1.f, 0.f}, {0.f, -1.f}};

engine::Vec2 centreOf(const engine::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }

// The world rectangle around a box given in `space`'s coordinates.
engine::Rect worldBox(const engine::Node* space, const engine::Rect& box) {
    const engine::Vec2 corners[4] = {
        space->convertToWorldSpace(box.origin),
        space->convertToWorldSpace({box.origin.x + box.size.width, box.origin.y}),
        space->convertToWorldSpace({box.origin.x, box.origin.y + box.size.height}),
        space->convertToWorldSpace({box.origin.x + box.size.width, box.origin.y + box.size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void addMenuItems(engine::Menu* menu, std::vector<KVFocusTarget>& out) {
    if (!menu->isEnabled()) return;
    for (engine::Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // The box as drawn, scale included: a scaled button is ringed where it shows.
        const engine::Rect area = worldBox(menu, item->getBoundingBox());
        out.push_back({item, 0, area, centreOf(area)});
    }
}

void collect(engine::Node* node, std::vector<KVFocusTarget>& out) {
    if (!node->isVisible()) return;
    if (auto* scope = dynamic_cast<KVFocusScope*>(node)) {
        if (scope->isFocusModal()) out.clear();
        scope->addFocusTargets(out);
    }
    if (auto* menu = dynamic_cast<engine::Menu*>(node)) {
        addMenuItems(menu, out);
        return;
    }
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

bool plays(const engine::Node* node) {
    auto* scope = dynamic_cast<const KVFocusScope*>(node);
    return scope && scope->playsWithKeysAndPad();
}

engine::Node* findPlayer(engine::Node* node) {
    if (plays(node)) return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findPlayer(child)) return found;
    }
    return nullptr;
}

KVButton* findBackArrow(engine::Node* node) {
    if (!node->isVisible()) return nullptr;
    if (auto* button = dynamic_cast<KVButton*>(node); button && button->isBackButton() && button->isEnabled())
        return button;
    for (engine::Node* child : node->getChildren()) {
        if (KVButton* found = findBackArrow(child)) return found;
    }
    return nullptr;
}

void tap(engine::Vec2 at) {
    auto& touches = engine::Director::getInstance()->getTouchDispatcher();
    touches.touchDown(KVFocus::kTouchId, at);
    touches.touchUp(KVFocus::kTouchId, at);
}

bool sameTarget(const KVFocusTarget& a, const KVFocusTarget& b) { return a.node.get() == b.node.get() && a.index == b.index; }

// Index of the next target from `from` towards `d`: the nearest one in line ahead, else
// the farthest one in line behind (wrapping round a row or a column), else the nearest
// one anywhere ahead; `from` itself when there is none.
size_t stepFrom(const std::vector<KVFocusTarget>& targets, size_t from, engine::Vec2 d) {
    const engine::Vec2 c = centreOf(targets[from].area);
    size_t ahead = from, behind = from, anywhere = from;
    float aheadScore = std::numeric_limits<float>::max(), behindScore = aheadScore, anyScore = aheadScore;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (i == from) continue;
        const engine::Vec2 v = centreOf(targets[i].area) - c;
        const float along = v.x * d.x + v.y * d.y;
        const float off = std::fabs(v.x * d.y - v.y * d.x);
        const bool inLine = off <= std::fabs(along) * kInLineSlope;
        const float score = std::fabs(along) + kOffAxisWeight * off;
        if (along > 0.5f && inLine && score < aheadScore) ahead = i, aheadScore = score;
        // Behind, the farthest wins: the wrap lands at the other end of the line.
        if (along < -0.5f && inLine && off * kOffAxisWeight - std::fabs(along) < behindScore)
            behind = i, behindScore = off * kOffAxisWeight - std::fabs(along);
        if (along > 0.5f && score < anyScore) anywhere = i, anyScore = score;
    }
    if (ahead != from) return ahead;
    if (behind != from) return behind;
    return anywhere;
}

}  // namespace

KVFocus* KVFocus::install() {
    auto* director = engine::Director::getInstance();
    if (g_focus && director->getOverlay() == g_focus) return g_focus;
    KVFocus* focus = engine::createAutoreleased<KVFocus>();
    if (!focus) return nullptr;
    director->setOverlay(focus);
    director->getScheduler().scheduleUpdate(focus, kUpdatePriority, false);
    director->getKeypadDispatcher().setUnansweredBack([] {
        if (g_focus) g_focus->tapBackArrow();
    });
    g_focus = focus;
    return focus;
}

KVFocus* KVFocus::current() { return g_focus; }

KVFocus::~KVFocus() {
    if (g_focus != this) return;
    g_focus = nullptr;
    if (!engine::Director::exists()) return;
    engine::Director::getInstance()->getScheduler().unscheduleUpdate(this);
    engine::Director::getInstance()->getKeypadDispatcher().setUnansweredBack(nullptr);
}

bool KVFocus::init() {
    _ring = engine::DrawNode::create();
    addChild(_ring);
    _last = engine::Gamepad::state();  // what is held at start is no press
    _touchesSeen = engine::LastInput::touches();
    return true;
}

std::vector<KVFocusTarget> KVFocus::targets(engine::Node* scene) {
    std::vector<KVFocusTarget> out;
    if (scene) collect(scene, out);
    return out;
}

bool KVFocus::keysPlayScene(engine::Node* scene) { return scene && findPlayer(scene); }

// Asked every frame: the node that played last time is asked first, so a running battle
// is not searched through each frame.
bool KVFocus::keysPlayNow(engine::Scene* scene) {
    if (!scene) return true;
    if (_player && _player->getScene() == scene && plays(_player.get())) return true;
    _player = findPlayer(scene);
    return _player != nullptr;
}

void KVFocus::refresh() {
    // Refilled in place: a warm frame with the ring up allocates nothing.
    _targets.clear();
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) collect(scene, _targets);
    if (_targets.empty()) {
        _hasCurrent = false;
        return;
    }
    auto it = std::find_if(_targets.begin(), _targets.end(), [&](const auto& t) { return sameTarget(t, _current); });
    // Until the player moves it, and when the target it was on goes (a closed dialog, a
    // new screen), the focus is on the screen's main control: its largest, the first of
    // equals. Asked anew each time, as screens slide and zoom their buttons in.
    if (it == _targets.end()) _chosen = false;
    if (!_chosen) {
        it = std::max_element(_targets.begin(), _targets.end(), [](const auto& a, const auto& b) {
            return a.area.size.width * a.area.size.height < b.area.size.width * b.area.size.height;
        });
    }
    _current = *it;
    _hasCurrent = true;
}

const KVFocusTarget* KVFocus::focused() {
    if (!_shown) return nullptr;
    refresh();
    return _hasCurrent ? &_current : nullptr;
}

void KVFocus::focusOn(engine::Node* owner, int index) {
    _current.node = owner;
    _current.index = index;
    _chosen = true;
    _shown = true;
    refresh();
}

void KVFocus::move(engine::Vec2 direction) {
    const bool wasShown = _shown;
    _shown = true;
    refresh();
    if (!_hasCurrent || !wasShown) return;  // the first press shows where the focus is
    const size_t from = static_cast<size_t>(
        std::find_if(_targets.begin(), _targets.end(), [&](const auto& t) { return sameTarget(t, _current); }) -
        _targets.begin());
    _current = _targets[stepFrom(_targets, from, direction)];
    _chosen = true;
}

void KVFocus::activate() {
    _shown = true;
    refresh();
    if (!_hasCurrent) return;
    const KVFocusTarget target = _current;  // holds the owner while the tap runs
    tap(target.tapAt);
}

void KVFocus::back() {
    _shown = true;
    engine::Director::getInstance()->getKeypadDispatcher().dispatchBack();
}

// A screen that leaves the Back key to its own back arrow: Back taps the arrow, and
// meets whatever a finger would there (a tutorial that holds the screen swallows it).
void KVFocus::tapBackArrow() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    KVButton* arrow = scene ? findBackArrow(scene) : nullptr;
    if (!arrow || !arrow->getParent()) return;
    engine::RefPtr<KVButton> keep = arrow;
    tap(centreOf(worldBox(arrow->getParent(), arrow->rect())));
}

void KVFocus::readPad(float dt) {
    using engine::GamepadButton;
    const engine::GamepadState now = engine::Gamepad::state();
    engine::Vec2 stick = now.leftStick;
    if (now.isDown(GamepadButton::DpadLeft)) stick = {-1.f, 0.f};
    if (now.isDown(GamepadButton::DpadRight)) stick = {1.f, 0.f};
    if (now.isDown(GamepadButton::DpadUp)) stick = {0.f, 1.f};
    if (now.isDown(GamepadButton::DpadDown)) stick = {0.f, -1.f};
    int direction = -1;
    if (stick.length() >= kStickPoints) {
        direction = std::fabs(stick.x) >= std::fabs(stick.y) ? (stick.x > 0 ? 0 : 2) : (stick.y > 0 ? 1 : 3);
    }
    // Counted presses first (a key tapped between two frames, the d-pad); the held stick
    // then steps once when pushed and repeats while held.
    constexpr GamepadButton kPads[4] = {GamepadButton::DpadRight, GamepadButton::DpadUp, GamepadButton::DpadLeft,
                                        GamepadButton::DpadDown};
    bool counted = false;
    for (int d = 0; d < 4; ++d) {
        // A count that went back (a controller swapped, a state reset) is one press.
        uint32_t presses = now.pressCount(kPads[d]) - _last.pressCount(kPads[d]);
        if (presses > kMostPressesAFrame) presses = 1;
        for (uint32_t n = 0; n < presses; ++n) move(kDirections[d]);
        counted = counted || presses != 0;
    }
    if (counted) {
        _heldDirection = direction;
        _heldFor = 0.f;
    } else if (direction != _heldDirection) {
        _heldDirection = direction;
        _heldFor = 0.f;
        if (direction >= 0) move(kDirections[direction]);
    } else if (direction >= 0) {
        const float before = _heldFor;
        _heldFor += dt;
        const auto repeats = [](float t) {
            return t < kRepeatAfterSeconds ? 0 : 1 + static_cast<int>((t - kRepeatAfterSeconds) / kRepeatSeconds);
        };
        if (repeats(_heldFor) > repeats(before)) move(kDirections[direction]);
    }
    const auto pressed = [&](GamepadButton b) { return now.pressCount(b) != _last.pressCount(b); };
    const bool activatePressed = pressed(GamepadButton::A) || pressed(GamepadButton::Start);
    const bool backPressed = pressed(GamepadButton::B);
    _last = now;
    if (activatePressed) activate();
    else if (backPressed) back();
}

void KVFocus::update(float dt) {
    _pulse += dt;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (engine::LastInput::touches() != _touchesSeen) {
        _touchesSeen = engine::LastInput::touches();
        _shown = false;
    }
    // A press made while the keys played the battle was the battle's, even when it opened
    // something (Start, the pause menu) that the focus would now answer.
    const bool keysPlayed = _keysPlayed;
    _keysPlayed = keysPlayNow(scene);
    if (_keysPlayed || keysPlayed) {
        _last = engine::Gamepad::state();
        _heldDirection = -1;
        _ring->clear();
        return;
    }
    readPad(dt);
    drawRing();
}

void KVFocus::drawRing() {
    _ring->clear();
    const KVFocusTarget* target = focused();
    if (!target) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float m = kRingMargin;
    const float x0 = std::max(kGlowRadius, target->area.origin.x - m);
    const float y0 = std::max(kGlowRadius, target->area.origin.y - m);
    const float x1 = std::min(win.width - kGlowRadius, target->area.origin.x + target->area.size.width + m);
    const float y1 = std::min(win.height - kGlowRadius, target->area.origin.y + target->area.size.height + m);
    const engine::Vec2 corners[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    // The glow breathes slowly so the eye finds the ring without it flashing.
    const float breath = 0.75f + 0.25f * std::sin(_pulse * kPulsePerSecond * 6.2831853f);
    engine::Color4B glow = kGlowColor;
    glow.a = static_cast<uint8_t>(static_cast<float>(glow.a) * breath);
    for (int i = 0; i < 4; ++i) _ring->drawSegment(corners[i], corners[i + 1], kGlowRadius, glow);
    for (int i = 0; i < 4; ++i) _ring->drawSegment(corners[i], corners[i + 1], kEdgeRadius, kEdgeColor);
}
