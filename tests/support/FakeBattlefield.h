#pragma once
// A small battlefield for an actor under test, with no battle layer, HUD or battle scene
// behind it: a plain node for the ground, any fighter as the hero, a map of a given width
// and road, a hit gate the test closes and opens, and a log of everything the actors
// told it, in order.

#include <functional>
#include <string>
#include <vector>

#include "actors/Battlefield.h"
#include "actors/Enemy.h"
#include "actors/HealthGauge.h"
#include "actors/Rolebase.h"
#include "engine/core/Array.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace testing_support {

// A health bar that only remembers its share.
class FakeGauge : public HealthGauge {
public:
    void setPercent(int p) override { percent = p; }
    int percent = -1;
};

class FakeBattlefield : public Battlefield {
public:
    explicit FakeBattlefield(engine::Node* groundNode) : ground(groundNode) {}
    virtual ~FakeBattlefield() = default;

    // ---- asked ----
    Rolebase* getHero() const override { return hero; }
    engine::Array<Enemy>* getEnemies() const override { return enemies.get(); }
    const _GameLevel* getLevelInfo() const override { return nullptr; }
    engine::Rect walkableArea(const Rolebase& actor) const override {
        const float cs = actor.getCenterToSides();
        return {cs, actor.getCenterToBottom(), mapWidth - 2 * cs, roadHeight};
    }
    bool isLostSightofMap(const _BoundingBox& box) const override {
        return box.actual.getMaxX() < 0.f || box.actual.getMinX() > mapWidth;
    }
    engine::Vec2 screenToField(engine::Vec2 screenPoint) const override { return ground->convertToNodeSpace(screenPoint); }
    HealthGauge* makeHealthBar(const std::string&, const std::string&, int percent) override {
        auto* gauge = new FakeGauge();
        gauge->init();
        gauge->autorelease();
        gauge->setPercent(percent);
        return gauge;
    }

    // ---- told ----
    void addToField(engine::Node* node, int zOrder) override { ground->addChild(node, zOrder); }
    void addSkillEffect(engine::Node* node, int zOrder) override { ground->addChild(node, zOrder); }
    void showHitEffect(Rolebase*, bool, float) override { told.emplace_back("hit effect"); }
    void showBoodEffect(Rolebase*) override { told.emplace_back("blood"); }
    void releaseSolbrandSkill() override { told.emplace_back("black flame"); }
    void showStatus(const std::string& key) override { told.push_back("status " + key); }
    void openStory(int startPos, int count, int zOrder) override {
        told.push_back("story " + std::to_string(startPos) + " " + std::to_string(count) + " " +
                       std::to_string(zOrder));
    }
    void addEnemyRuvel() override { told.emplace_back("second body"); }
    void onEnemyKilled(Enemy* enemy) override {
        told.emplace_back(enemies->containsObject(enemy) ? "killed while listed" : "killed after leaving the list");
    }
    void onEnemyGetRemoved() override { told.emplace_back("removed"); }

    // ---- the hit gate: closed, it keeps the hits in order until it opens ----
    bool mayHitLand() const override { return gateOpen; }
    void landHit(engine::Node* striker, std::function<void()> hit) override {
        if (gateOpen) {
            hit();
        } else {
            waiting.push_back({striker, std::move(hit)});
        }
    }
    void openGate() {
        gateOpen = true;
        std::vector<Waiting> due;
        due.swap(waiting);
        for (const Waiting& w : due) {
            if (w.striker->getParent() != nullptr) w.hit();
        }
    }

    engine::Node* ground;
    Rolebase* hero = nullptr;
    engine::RefPtr<engine::Array<Enemy>> enemies{engine::Array<Enemy>::create()};
    float mapWidth = 2000.f;
    float roadHeight = 200.f;
    bool gateOpen = true;
    struct Waiting {
        engine::RefPtr<engine::Node> striker;
        std::function<void()> hit;
    };
    std::vector<Waiting> waiting;
    std::vector<std::string> told;
};

}  // namespace testing_support
