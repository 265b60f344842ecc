/*
 * Replaces the global operator new and delete so that allocations made while a CountAllocations
 * object lives add to shared atomic totals, which its constructor zeroes and which stay readable
 * until the next one is constructed.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_count{0};
std::atomic<long> g_bytes{0};
}  // namespace

// A replaced operator new pairs with free, which the compiler cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_count.fetch_add(1, std::memory_order_relaxed);
        g_bytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
    }
    // malloc may return null for a zero size, which would read here as out of memory, so an empty
    // request takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace bench {

CountAllocations::CountAllocations() {
    g_count = 0;
    g_bytes = 0;
    g_counting = true;
}
CountAllocations::~CountAllocations() { g_counting = false; }
long CountAllocations::count() const { return g_count.load(); }
long CountAllocations::bytes() const { return g_bytes.load(); }

}  // namespace bench
