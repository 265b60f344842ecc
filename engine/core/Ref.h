#pragma once
// Intrusive reference counting with a per-frame automatic-release pool.
//
// A new object starts with one reference owned by whoever called `new`. Factories
// hand that reference to the pool (`autorelease`), which drops it at the end of the
// frame: an object nobody retained by then is deleted. Parents retain children and
// engine arrays retain their elements, so the scene graph keeps what it shows.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; deletes the object when it was the last one.
    void release();
    // Hands one reference to the current pool, which releases it when drained.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return _referenceCount; }
    // How many objects were ever made (nodes, actions, textures...): a frame that made
    // none should allocate nothing, which the allocation tests hold it to.
    static uint64_t createdCount() { return s_created; }

protected:
    Ref() { ++s_created; }

private:
    uint32_t _referenceCount = 1;
    static inline uint64_t s_created = 0;  // the frame's thread only makes objects
};

// The pool the director drains once per frame. Objects autoreleased twice are
// released twice, as their owners asked.
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* object) { _objects.push_back(object); }
    // Releases everything added so far; objects added while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// Builds T with `init(args...)` and returns it autoreleased, or null when init fails:
// the factory shape every engine and game class uses.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// An owning pointer for members that keep a reference (retain on set, release on reset).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(T* p) {
        if (p) p->retain();
        if (_p) _p->release();
        _p = p;
        return *this;
    }
    RefPtr& operator=(const RefPtr& o) { return *this = o._p; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            if (_p) _p->release();
            _p = o._p;
            o._p = nullptr;
        }
        return *this;
    }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T* p) const { return _p == p; }

private:
    T* _p = nullptr;
};

}  // namespace engine
