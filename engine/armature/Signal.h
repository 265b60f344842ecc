#pragma once
// Listeners that may come and go while they are being called.
//
// `Signal::connect` returns a Connection; `disconnect()` on it (or on any copy) stops
// further calls at once, even in the middle of a dispatch, and is harmless after the
// signal itself is gone. Two ways to tie a listener's life to its owner:
//   - keep a ScopedConnection member: it disconnects when the owner is destroyed;
//   - derive the owner from EventReceiver and connect through it
//     (`signal.connect(owner, fn)`): every connection made that way ends with the owner.
// A dispatch calls the listeners connected when it began, in order of connection, and
// keeps each one alive while it runs, so a listener may disconnect itself or others,
// connect new ones (called from the next dispatch) or destroy its owner.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotBase {
    bool connected = true;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotBase> slot) : _slot(std::move(slot)) {}
    void disconnect() {
        if (auto s = _slot.lock()) s->connected = false;
        _slot.reset();
    }
    bool connected() const {
        auto s = _slot.lock();
        return s && s->connected;
    }

private:
    std::weak_ptr<detail::SlotBase> _slot;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {}  // NOLINT(google-explicit-constructor)
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& o) noexcept : _c(std::move(o._c)) { o._c = Connection(); }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            _c.disconnect();
            _c = std::move(o._c);
            o._c = Connection();
        }
        return *this;
    }
    ~ScopedConnection() { _c.disconnect(); }
    void disconnect() { _c.disconnect(); }
    bool connected() const { return _c.connected(); }

private:
    Connection _c;
};

// Base of objects that listen to signals: their connections end when they are destroyed.
class EventReceiver {
public:
    EventReceiver() = default;
    EventReceiver(const EventReceiver&) = delete;
    EventReceiver& operator=(const EventReceiver&) = delete;
    virtual ~EventReceiver() { disconnectAllEvents(); }

    void keepConnection(Connection c) {
        std::erase_if(_connections, [](const Connection& k) { return !k.connected(); });
        _connections.push_back(std::move(c));
    }
    void disconnectAllEvents() {
        for (Connection& c : _connections) c.disconnect();
        _connections.clear();
    }

private:
    std::vector<Connection> _connections;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Connection connect(Listener listener) {
        std::erase_if(_slots, [](const auto& s) { return !s->connected; });
        auto slot = std::make_shared<Slot>();
        slot->listener = std::move(listener);
        _slots.push_back(slot);
        return Connection(slot);
    }
    Connection connect(EventReceiver& owner, Listener listener) {
        Connection c = connect(std::move(listener));
        owner.keepConnection(c);
        return c;
    }
    void disconnectAll() {
        for (auto& s : _slots) s->connected = false;
        _slots.clear();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (const auto& s : _slots) n += s->connected ? 1 : 0;
        return n;
    }

    // Touches nothing of the signal after the first call, so a listener may destroy it.
    void emit(Args... args) const {
        // The few listeners a signal has are held on the stack: emitting allocates nothing.
        constexpr size_t kOnStack = 4;
        if (_slots.size() <= kOnStack) {
            std::array<std::shared_ptr<Slot>, kOnStack> held;
            const size_t n = _slots.size();
            std::copy(_slots.begin(), _slots.end(), held.begin());
            for (size_t i = 0; i < n; ++i) {
                if (held[i]->connected) held[i]->listener(args...);
            }
            return;
        }
        const std::vector<std::shared_ptr<Slot>> slots = _slots;
        for (const auto& s : slots) {
            if (s->connected) s->listener(args...);
        }
    }

private:
    struct Slot : detail::SlotBase {
        Listener listener;
    };
    std::vector<std::shared_ptr<Slot>> _slots;
};

}  // namespace engine
