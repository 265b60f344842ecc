#pragma once
// Virtual goods: a whole-number balance per item id, kept across runs.
//
// An item never given reads 0. A give or take is visible to the next getItemBalance at
// once. A balance never goes negative: a take larger than the balance changes nothing.
// Negative amounts are refused (no change), and so is a give that would carry a balance
// past the int range. give/take return whether the balance changed; callers that only
// care that nothing broke may ignore it.
//
// A purchase is several gives and takes; transaction() makes them one change, so a
// kill or a failed write in the middle keeps all of them or none.

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Inventory {
public:
    virtual ~Inventory() = default;

    // The inventory the game uses; set once at start. Until then (and in tools that never
    // set one) a memory-only inventory stands in, so balances do not outlive the process.
    static Inventory& shared();
    static void setShared(std::unique_ptr<Inventory> inventory);

    int getItemBalance(const std::string& itemId);
    bool giveItem(const std::string& itemId, int amount);
    bool takeVirtualItem(const std::string& itemId, int amount);

    // Runs `body` as one change: when it returns false, or a write in it fails, none of
    // its gives and takes are kept. Returns whether they were. A transaction inside
    // another joins it.
    bool transaction(const std::function<bool()>& body);
    // True when no item was ever given (a new or emptied store).
    virtual bool isEmpty() = 0;

protected:
    // The checks above are done once here; add and subtract only see amounts above 0.
    virtual int balance(const std::string& itemId) = 0;
    virtual bool add(const std::string& itemId, int amount) = 0;
    virtual bool subtract(const std::string& itemId, int amount) = 0;
    // The outermost transaction: begin, then commit or roll back everything since.
    virtual bool begin() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;
    // A backend calls this when a write fails (disk full, locked, damaged), so an open
    // transaction is rolled back rather than committed half done.
    void noteWriteFailure() { _writeFailed = true; }

private:
    int _depth = 0;
    bool _writeFailed = false;
};

}  // namespace engine
