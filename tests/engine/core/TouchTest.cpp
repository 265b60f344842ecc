/*
 * Checks how touches and the back key are routed, by recording what each layer is told. Handlers
 * are asked in priority order; one that claims a touch gets its later events, and if it also
 * swallows, the handlers behind it hear nothing. The fixture's runner injects the input, and all
 * recorders write to one log, so a single comparison covers both who was called and in what order.
 */
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/input/Menu.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// A targeted handler that records what it was told and claims touches when asked to.
struct Recorder : Layer {
    std::string name;
    // Points at the fixture's log and must be set before any touch arrives, because each handler
    // writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    bool claims = true;
    bool onTouchBegan(Touch*) override {
        log->push_back(name + ":began");
        // The answer decides whether this layer receives the moved, ended or cancelled events of
        // the same touch.
        return claims;
    }
    void onTouchMoved(Touch*) override { log->push_back(name + ":moved"); }
    void onTouchEnded(Touch*) override { log->push_back(name + ":ended"); }
    void onTouchCancelled(Touch*) override { log->push_back(name + ":cancelled"); }
    void onTouchesBegan(const std::vector<Touch*>&) override { log->push_back(name + ":all-began"); }
};

struct TouchTest : EngineTest {
    std::vector<std::string> log;
    // Sets mode, priority and swallowing before enabling touch and entering the scene, so the
    // handler takes part with its final settings. The order of add calls is what breaks ties
    // between equal priorities.
    Recorder* add(const char* name, int priority, bool swallows, bool claims = true,
                  TouchMode mode = TouchMode::OneByOne) {
        auto* r = createAutoreleased<Recorder>();
        r->name = name;
        r->log = &log;
        r->claims = claims;
        r->setTouchMode(mode);
        r->setTouchPriority(priority);
        r->setSwallowsTouches(swallows);
        r->setTouchEnabled(true);
        scene->addChild(r);
        return r;
    }
};
}  // namespace

TEST_F(TouchTest, LowerPriorityFirstAndNewestFirstAmongEquals) {
    add("p0-old", 0, false);
    add("p0-new", 0, false);
    add("m128", -128, false);
    runner.touchDown({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"m128:began", "p0-new:began", "p0-old:began"}));
}

TEST_F(TouchTest, SwallowingClaimHidesTheTouchFromLaterHandlers) {
    add("menu", -128, true);
    add("stick", 0, false);
    add("all", 0, false, true, TouchMode::AllAtOnce);
    runner.touchDown({10, 10});
    runner.touchMove({12, 10});
    runner.touchUp({12, 10});
    // Neither the one-by-one handler nor the all-at-once one appears, so swallowing works across
    // both modes.
    EXPECT_EQ(log, (std::vector<std::string>{"menu:began", "menu:moved", "menu:ended"}));
}

TEST_F(TouchTest, OnlyTheClaimingHandlerSeesMovesEndsAndCancels) {
    // Swallowing takes effect only with a claim: this layer would swallow but declines, so the
    // touch passes on to the next.
    add("declines", -10, true, /*claims=*/false);
    add("claims", 0, false);
    runner.touchDown({10, 10});
    runner.touchMove({20, 10});
    runner.touchCancel();
    EXPECT_EQ(log, (std::vector<std::string>{"declines:began", "claims:began", "claims:moved", "claims:cancelled"}));
}

TEST_F(TouchTest, HandlersLeaveWithTheirLayerAndMayRemoveThemselvesMidTouch) {
    Recorder* r = add("gone", 0, true);
    runner.touchDown({1, 1});
    r->removeFromParentAndCleanup(true);  // leaves the scene while its touch is down
    // The touch began on a layer that has since gone, so its end must be dropped instead of
    // reaching the removed handler.
    runner.touchUp({1, 1});
    // A new touch in the same place shows that the handler itself is gone too, not just its claim
    // on the old touch.
    runner.touchDown({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"gone:began"}));
}

TEST_F(TouchTest, MenuActivatesOnlyWhenTheFingerLiftsOnTheItem) {
    int taps = 0;
    MenuItem* item = MenuItem::create([&](Ref*) { ++taps; });
    item->setContentSize({100, 40});
    item->setPosition(200, 100);  // centred: covers x 150..250, y 80..120
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    add("below", 0, false);

    // Near the item's corner but inside it: 240 is below 250 and 115 below 120.
    runner.tap({240, 115});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(log.empty());  // the menu swallowed it

    runner.touchDown({200, 100});
    EXPECT_TRUE(item->isSelected());
    runner.touchMove({400, 100});  // slide off
    EXPECT_FALSE(item->isSelected());
    // The menu still owns this touch after the slide, but a lift outside the item counts as no
    // tap.
    runner.touchUp({400, 100});
    EXPECT_EQ(taps, 1);

    item->setEnabled(false);
    runner.tap({200, 100});
    EXPECT_EQ(taps, 1);
    // A disabled item leaves the touch unclaimed, so the layer below gets it. These are its only
    // entries, which also shows that the earlier slide never reached it.
    EXPECT_EQ(log, (std::vector<std::string>{"below:began", "below:ended"}));
}

TEST_F(TouchTest, BackKeyReachesKeyEnabledLayersOfTheRunningSceneOnly) {
    struct KeyLayer : Layer {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    };
    auto* below = createAutoreleased<KeyLayer>();
    below->setKeypadEnabled(true);
    scene->addChild(below);
    runner.pressBack();
    EXPECT_EQ(below->backs, 1);

    Scene* top = Scene::create();
    auto* over = createAutoreleased<KeyLayer>();
    over->setKeypadEnabled(true);
    top->addChild(over);
    Director::getInstance()->pushScene(top);
    // The pushed scene takes over at the end of a frame, so one must pass before the key is
    // pressed.
    runner.step(1);
    runner.pressBack();
    // Still 1 from the first press: the covered scene's layer stays enabled but hears nothing.
    EXPECT_EQ(below->backs, 1);
    EXPECT_EQ(over->backs, 1);
}
