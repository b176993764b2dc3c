#pragma once
#include <cstdint>

namespace app {

// The bytes of this process's memory that are resident, as the kernel counts them in /proc/self/statm. Fails
// (naming the file) when it cannot be read: a run that promised to report its memory must not report nothing.
std::uint64_t ResidentBytes();

}  // namespace app
