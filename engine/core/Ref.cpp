/*
 * Counts references by hand: release deletes the object at zero, while autorelease leaves a
 * pointer in one shared pool whose drain releases it later.
 */
#include "engine/core/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(_referenceCount > 0 && "retain on a deleted object");
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0 && "release on a deleted object");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // Emptying the member first lets a destructor run by this loop autorelease more objects
    // without disturbing the iteration.
    batch.swap(_objects);
    for (Ref* obj : batch) obj->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
