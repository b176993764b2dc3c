#pragma once
#include <atomic>
#include <cstddef>

// Counts heap allocations made by this benchmark program (global operator new is replaced in
// AllocationCounter.inc, included by exactly one source file per program).
namespace bench {
inline std::atomic<std::size_t> g_allocations{0};
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench
