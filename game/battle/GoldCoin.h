#pragma once
// A coin a killed enemy scatters: it drops, spins on the ground, and vanishes when picked up.

#include <string>

#include "engine/core/Node.h"

namespace engine {
class Armature;
}
class GameLayer;

class GoldCoin : public engine::Node {
public:
    static GoldCoin* node(GameLayer* game);
    virtual bool init(GameLayer* game);
    virtual void getRemoved();
    virtual void playDrop();
    virtual void playIdle();
    virtual void playPickup();
    void OnAnimationEvent(engine::Armature* armature, int eventType, const std::string& movementName);

private:
    engine::Armature* armature = nullptr;
    GameLayer* theGame = nullptr;
};
