#include "engine/tasks/TaskFrames.h"

#include <array>
#include <new>

namespace engine::detail {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept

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
    if (head == nullptr) return ::operator new((c + 1) * kGranule);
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
