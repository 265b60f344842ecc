#pragma once
// The Back and Menu keys, delivered to every key-enabled layer of the running scene
// in the order they registered.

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
};

}  // namespace engine
