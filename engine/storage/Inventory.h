#pragma once
// Virtual goods: a whole-number balance per item id, kept across runs.
//
// An item never given reads 0. A give or take is visible to the next getItemBalance at
// once. A balance never goes negative: a take larger than the balance changes nothing.
// Negative amounts are refused (no change), and so is a give that would carry a balance
// past the int range. give/take return whether the balance changed; callers that only
// care that nothing broke may ignore it.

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

protected:
    // The checks above are done once here; add and subtract only see amounts above 0.
    virtual int balance(const std::string& itemId) = 0;
    virtual bool add(const std::string& itemId, int amount) = 0;
    virtual bool subtract(const std::string& itemId, int amount) = 0;
};

}  // namespace engine
