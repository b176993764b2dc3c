#include "engine/tasks/TaskFrames.h"

#include <array>
#include <cstddef>
#include <new>

namespace engine::detail {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept
// An empty class grows by this many frames at once: a level that reaches a new peak of routines under way costs
// one heap allocation per batch, not one per routine.
constexpr std::size_t kBatch = 16;

struct FreeFrame {
    FreeFrame* next;
};

std::array<FreeFrame*, kClasses>& FreeLists() {
    static std::array<FreeFrame*, kClasses> lists{};
    return lists;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* TaskFrames::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FreeFrame*& head = FreeLists()[c];
    if (head == nullptr) {
        // Kept for good, as every frame is: the list holds the batch's frames, so it stays reachable.
        auto* batch = static_cast<std::byte*>(::operator new(kBatch * (c + 1) * kGranule));
        for (std::size_t i = kBatch; i-- > 0;) {
            auto* frame = reinterpret_cast<FreeFrame*>(batch + i * (c + 1) * kGranule);
            frame->next = head;
            head = frame;
        }
    }
    FreeFrame* frame = head;
    head = frame->next;
    return frame;
}

void TaskFrames::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame* f = static_cast<FreeFrame*>(frame);
    f->next = FreeLists()[c];
    FreeLists()[c] = f;
}

}  // namespace engine::detail
