#pragma once
// An inventory that lives only in memory: the stand-in before the real one is set, and
// a quick double for tests. Same rules as every Inventory.

#include <map>

#include "engine/storage/Inventory.h"

namespace engine {

class MemoryInventory final : public Inventory {
protected:
    int balance(const std::string& itemId) override;
    bool add(const std::string& itemId, int amount) override;
    bool subtract(const std::string& itemId, int amount) override;

private:
    std::map<std::string, int, std::less<>> _balances;
};

}  // namespace engine
