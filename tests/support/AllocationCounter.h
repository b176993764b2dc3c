#pragma once
#include <cstddef>

// Counts the program's heap allocations while a scope is open. The global allocation functions are replaced
// in AllocationCounter.cpp, which is linked only into the programs that measure allocations (the
// allocation tests and the benchmarks), so the main test program keeps the sanitizer's own checks.
namespace support {

class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

    // Allocations since the scope opened.
    std::size_t Count() const;

private:
    std::size_t _start;
};

}  // namespace support
