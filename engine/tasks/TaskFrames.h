#pragma once
#include <cstddef>

namespace engine::detail {

// Where routine frames live. Freed frames are kept by size class and handed out again, so that starting a
// routine (an attack, a delayed setup) costs no heap allocation once a level has warmed up. Main thread only,
// like every routine. Frames above the largest class come from the heap.
class TaskFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace engine::detail
