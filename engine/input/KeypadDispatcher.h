#pragma once
// The Back and Menu keys, delivered to every key-enabled layer of the running scene
// in the order they registered.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Ref;

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    ~KeypadDispatcher();
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;
    void dispatchBack();
    void dispatchMenu();
    // Called when Back reaches no key-enabled layer at all (a screen that leaves the key
    // to its own back arrow); null: such a Back does nothing.
    void setUnansweredBack(std::function<void()> handler) { _unansweredBack = std::move(handler); }

private:
    struct Entry {
        KeypadDelegate* delegate;
        Ref* owner;
        bool dead = false;
    };
    void dispatch(bool back);
    void purge();
    std::vector<std::shared_ptr<Entry>> _entries;
    int _locked = 0;
    std::function<void()> _unansweredBack;
};

}  // namespace engine
