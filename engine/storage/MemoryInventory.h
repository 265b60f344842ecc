#pragma once
// An inventory that lives only in memory: the stand-in before the real one is set, and
// a quick double for tests. Same rules as every Inventory.

#include <map>
#include <optional>

#include "engine/storage/Inventory.h"

namespace engine {

class MemoryInventory : public Inventory {
public:
    bool isEmpty() override;

protected:
    int balance(const std::string& itemId) override;
    bool add(const std::string& itemId, int amount) override;
    bool subtract(const std::string& itemId, int amount) override;
    bool begin() override;
    bool commit() override;
    void rollback() override;

private:
    std::map<std::string, int, std::less<>> _balances;
    // The balances when the open transaction began.
    std::optional<std::map<std::string, int, std::less<>>> _before;
};

}  // namespace engine
