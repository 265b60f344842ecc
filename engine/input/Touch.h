/*
 * Keeps a finger's id with its start, previous and current positions, so a handler can measure
 * both the last step and the whole drag.
 */
#pragma once
// One finger (or the mouse) on the screen, in design coordinates.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location) {
        auto* t = new Touch(id, location);
        t->autorelease();
        return t;
    }
    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    void moveTo(const Vec2& location) {
        // Saved before the overwrite: moving from (10, 5) to (12, 5) leaves previous at (10, 5).
        _previous = _location;
        _location = location;
    }

private:
    Touch(int id, const Vec2& location) : _id(id), _location(location), _previous(location), _start(location) {}
    int _id;
    Vec2 _location, _previous, _start;
};

}  // namespace engine
