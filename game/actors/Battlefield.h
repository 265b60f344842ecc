#pragma once
// What an actor may ask of the battle it fights in, and what it may tell it. The hero,
// the enemies and their projectiles see the battle only through this: who else stands
// on the field, the level, the ground they may stand on, where the map and the screen
// end; the hits they land (HitGate.h), the effects and the HUD line they show, a boss's
// scripted scenes, an enemy's end. The battle layer (GameLayer) is the field of the
// game; a test can stand an actor up on a small field of its own.

#include <string>

#include "actors/HitGate.h"
#include "engine/core/Array.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}
class Enemy;
class HealthGauge;
class Rolebase;
struct _BoundingBox;
struct _GameLevel;

// A uniform integer in [lo, hi] from the game's random source (see the .cpp for the
// exact rounding, which matters for negative lo). The battle, its actors and the forge
// all draw through it.
int GetRandomInt(int lo, int hi);

// Milliseconds of the game clock since start. Every timer of the battle compares
// differences of it, so a monotonic clock is all they need. A double, as the clock is:
// a float holds whole milliseconds only for the first four and a half hours.
double GetCurTime();

class Battlefield : public HitGate {
public:
    // ---- what an actor may ask ----

    // The hero, or null while there is none. Enemies aim at him, so a fighter is enough.
    virtual Rolebase* getHero() const = 0;
    // The living and dying enemies, in order of creation; null before the first.
    virtual engine::Array<Enemy>* getEnemies() const = 0;
    // The level being played; null on a field that plays none.
    virtual const _GameLevel* getLevelInfo() const = 0;
    // Where `actor`'s centre may stand: its body on the map, its feet on the road. The
    // battle keeps every fighter inside it.
    virtual engine::Rect walkableArea(const Rolebase& actor) const = 0;
    // True when the box lies wholly off the map, to its left or to its right.
    virtual bool isLostSightofMap(const _BoundingBox& box) const = 0;
    // The point of the field under `screenPoint` (design coordinates), wherever the
    // camera has moved.
    virtual engine::Vec2 screenToField(engine::Vec2 screenPoint) const = 0;
    // A health bar for an enemy to carry, drawn from the two sprite frames and showing
    // `percent`; null when the frames are missing.
    virtual HealthGauge* makeHealthBar(const std::string& backgroundFrame, const std::string& barFrame,
                                       int percent) = 0;

    // ---- what an actor may tell ----

    // Puts a thing an actor throws on the field, at depth `zOrder`.
    virtual void addToField(engine::Node* node, int zOrder) = 0;
    // Puts a full-screen skill effect on the layer that stays put while the camera moves.
    virtual void addSkillEffect(engine::Node* node, int zOrder) = 0;
    virtual void showHitEffect(Rolebase* target, bool isCrit, float damage) = 0;
    virtual void showBoodEffect(Rolebase* target) = 0;
    // The black flame's fire over every enemy (its damage is the hero's own blow).
    virtual void releaseSolbrandSkill() = 0;
    // The HUD's status line says the text of `key` for a moment.
    virtual void showStatus(const std::string& key) = 0;
    // A boss's scripted scene: the story lines from `startPos`, `count` of them, over the
    // battle at z-order `zOrder`; the battle is paused until the last line is read.
    virtual void openStory(int startPos, int count, int zOrder) = 0;
    // The final boss's second body joins the fight.
    virtual void addEnemyRuvel() = 0;
    // An enemy's last death ends: the field gives its rewards (before the enemy leaves
    // the list) and then, once it is gone, releases the next one.
    virtual void onEnemyKilled(Enemy* enemy) = 0;
    virtual void onEnemyGetRemoved() = 0;

protected:
    ~Battlefield() = default;
};
