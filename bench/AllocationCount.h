#pragma once
// Counts the program's C++ allocations (operator new) while a counting scope is open.
// C libraries underneath (SDL, the GL driver) allocate with malloc and are not counted.

namespace bench {

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
    long count() const;
    long bytes() const;
};

}  // namespace bench
