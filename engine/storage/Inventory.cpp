/*
 * Checks amounts and runs transactions for any store, and keeps the in-memory store's balances in
 * a map. Public calls settle negative and zero amounts before the virtual add() or subtract()
 * runs, and transaction() brackets the outermost body with begin() and then commit() or
 * rollback(). Nested calls share its depth counter and failure flag.
 */
#include "engine/storage/Inventory.h"

#include <limits>

#include "engine/storage/MemoryInventory.h"

namespace engine {

namespace {

std::unique_ptr<Inventory>& sharedSlot() {
    static std::unique_ptr<Inventory> inventory;
    return inventory;
}

}  // namespace

Inventory& Inventory::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<MemoryInventory>();
    return *slot;
}

void Inventory::setShared(std::unique_ptr<Inventory> inventory) {
    sharedSlot() = std::move(inventory);
}

int Inventory::getItemBalance(const std::string& itemId) { return balance(itemId); }

bool Inventory::giveItem(const std::string& itemId, int amount) {
    if (amount < 0) return false;
    return amount == 0 || add(itemId, amount);
}

bool Inventory::takeVirtualItem(const std::string& itemId, int amount) {
    if (amount < 0) return false;
    return amount == 0 || subtract(itemId, amount);
}

bool Inventory::transaction(const std::function<bool()>& body) {
    if (_depth > 0) {
        ++_depth;
        const bool ok = body();
        --_depth;
        if (!ok) _writeFailed = true;  // the outer one must not keep half of this
        return ok;
    }
    if (!begin()) return false;
    _depth = 1;
    _writeFailed = false;
    // The flag counts even when the body returns true, which covers a body that ignored a failed
    // inner transaction or write.
    const bool ok = body() && !_writeFailed;
    _depth = 0;
    _writeFailed = false;
    if (!ok) {
        rollback();
        return false;
    }
    return commit();
}

int MemoryInventory::balance(const std::string& itemId) {
    auto it = _balances.find(itemId);
    return it == _balances.end() ? 0 : it->second;
}

bool MemoryInventory::add(const std::string& itemId, int amount) {
    int& b = _balances[itemId];
    // Comparing against the room left avoids overflowing the sum: at a balance of max - 5, giving
    // 6 tests max - 5 > max - 6 and is refused.
    if (b > std::numeric_limits<int>::max() - amount) return false;
    b += amount;
    return true;
}

bool MemoryInventory::subtract(const std::string& itemId, int amount) {
    auto it = _balances.find(itemId);
    if (it == _balances.end() || it->second < amount) return false;
    it->second -= amount;
    return true;
}

}  // namespace engine

namespace engine {

// An item taken down to 0 keeps its entry, so the store does not read as empty again.
bool MemoryInventory::isEmpty() { return _balances.empty(); }

bool MemoryInventory::begin() {
    _before = _balances;
    return true;
}

bool MemoryInventory::commit() {
    _before.reset();
    return true;
}

void MemoryInventory::rollback() {
    if (_before) _balances = std::move(*_before);
    _before.reset();
}

}  // namespace engine
