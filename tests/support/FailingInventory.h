#pragma once
// An inventory in memory whose writes start failing after a number of them succeed, as
// a full disk or a locked database would mid-purchase. A failure is reported the way
// the SQLite store reports one.

#include <climits>
#include <string>

#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SaveErrors.h"

namespace testing_support {

class FailingInventory final : public engine::MemoryInventory {
public:
    int writesLeft = INT_MAX;

protected:
    bool add(const std::string& itemId, int amount) override {
        return allowed() && engine::MemoryInventory::add(itemId, amount);
    }
    bool subtract(const std::string& itemId, int amount) override {
        return allowed() && engine::MemoryInventory::subtract(itemId, amount);
    }

private:
    bool allowed() {
        if (writesLeft-- > 0) return true;
        noteWriteFailure();
        engine::SaveErrors::report("inventory.db: cannot change a balance: database or disk is full");
        return false;
    }
};

}  // namespace testing_support
