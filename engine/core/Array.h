#pragma once
// An engine array: an ordered list that retains its elements while they are in it.

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Array : public Ref {
public:
    static Array* create() { return createWithCapacity(0); }
    static Array* createWithCapacity(size_t capacity) {
        auto* a = new Array();
        a->_items.reserve(capacity);
        a->autorelease();
        return a;
    }
    ~Array() override { removeAllObjects(); }

    size_t count() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    T* objectAtIndex(size_t i) const { return _items.at(i); }
    T* lastObject() const { return _items.empty() ? nullptr : _items.back(); }
    bool containsObject(const T* obj) const { return indexOfObject(obj) != npos; }
    size_t indexOfObject(const T* obj) const {
        auto it = std::find(_items.begin(), _items.end(), obj);
        return it == _items.end() ? npos : static_cast<size_t>(it - _items.begin());
    }

    void addObject(T* obj) {
        obj->retain();
        _items.push_back(obj);
    }
    // Removes the first occurrence; the element may be deleted if the array held its last reference.
    void removeObject(T* obj) {
        size_t i = indexOfObject(obj);
        if (i != npos) removeObjectAtIndex(i);
    }
    void removeObjectAtIndex(size_t i) {
        T* obj = _items.at(i);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
        obj->release();
    }
    void removeAllObjects() {
        std::vector<T*> old;
        old.swap(_items);
        for (T* obj : old) obj->release();
    }
    // A copy of the elements, each kept alive by the returned holders while the caller walks it.
    std::vector<RefPtr<T>> snapshot() const { return {_items.begin(), _items.end()}; }
    // The same into a buffer the caller keeps, so a walk every frame allocates nothing.
    void snapshotInto(std::vector<RefPtr<T>>& out) const { out.assign(_items.begin(), _items.end()); }

    typename std::vector<T*>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _items.end(); }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    Array() = default;
    std::vector<T*> _items;
};

}  // namespace engine
