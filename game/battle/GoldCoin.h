#pragma once
// A coin a killed enemy scatters: it drops, spins on the ground, and vanishes when picked up.

#include <string>

#include "engine/armature/Signal.h"
#include "engine/core/Node.h"

namespace engine {
class Armature;
}
class GameLayer;

// Its armature's movement events reach it through the receiver base, which ends the
// connection when the coin goes.
class GoldCoin : public engine::Node, public engine::EventReceiver {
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
