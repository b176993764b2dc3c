/*
 * Starts routines, parks them while they wait and resumes them when the wait is over. Run and
 * RunBound resume a fresh frame up to its first wait; that wait reaches Schedule through
 * detail::ScheduleWait, which takes the current World's scheduler and clock. Resume then walks the
 * waiting list and either continues a leaf routine or destroys it with its awaiting parents. A
 * routine that ends frees its own frame in the final awaiter and passes control, and its failure,
 * to its parent.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    std::coroutine_handle<> next = std::noop_coroutine();
    // Only a routine without a parent logs its failure; otherwise the parent receives it through
    // childFailure.
    if (p.continuation) {
        p.continuation.promise().childFailure = p.failure;
        next = p.continuation;
    } else if (p.failure) {
        try {
            std::rethrow_exception(p.failure);
        } catch (const std::exception& e) {
            Log::Error(std::string("A routine failed: ") + e.what());
        } catch (...) {
            Log::Error("A routine failed with an unknown failure.");
        }
    }
    // The promise lives in this frame, so next has to be chosen before the frame goes.
    h.destroy();
    return next;
}

namespace detail {
void ScheduleWait(Task::Handle handle, WaitKind kind, double seconds) {
    World& world = World::Current();
    world.Tasks().Schedule(handle, kind, seconds, world.Clock());
}
}  // namespace detail

TaskScheduler::TaskScheduler() { _waiting.reserve(256); }

TaskScheduler::~TaskScheduler() { KillAll(); }

void TaskScheduler::Run(Task task) {
    Task::Handle h = task.Release();
    if (h) h.resume();
}

void TaskScheduler::RunBound(Component& owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return;
    Task::promise_type& p = h.promise();
    p.bound = true;
    p.binding = Ref<Component>(&owner);
    p.bindingEpoch = owner.ActivationEpoch();
    // The binding is tested before the first resume, so a routine started on an inactive object
    // runs none of its body.
    if (!owner.IsAlive() || !owner.GetSceneObject().ActiveInHierarchy()) {
        h.destroy();
        return;
    }
    h.resume();
}

void TaskScheduler::Schedule(Task::Handle handle, WaitKind kind, double seconds, const FrameClock& clock) {
    double due = 0.0;
    if (kind == WaitKind::ScaledSeconds) due = clock.TimePrecise() + seconds;
    if (kind == WaitKind::RealSeconds) due = clock.RealtimeSinceStartup() + seconds;
    _waiting.push_back({handle, kind, due, clock.FrameCount()});
}

void TaskScheduler::Resume(const FrameClock& clock) {
    // Routines resumed below may append new waits. The fixed count leaves those for a later call,
    // and the entry is copied because an append can move the vector's storage.
    const std::size_t count = _waiting.size();
    bool resumedAny = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Waiting w = _waiting[i];
        if (!w.handle) continue;
        // A stopped routine goes at once, not when its wait would have ended: its frame may hold resources.
        if (!w.handle.promise().BindingHolds()) {
            _waiting[i].handle = {};
            resumedAny = true;
            DestroyChain(w.handle);
            continue;
        }
        // A wait made in frame 10 is not looked at before frame 11, even for zero seconds.
        if (clock.FrameCount() <= w.frame) continue;
        const bool due = w.kind == WaitKind::NextFrame ||
                         (w.kind == WaitKind::ScaledSeconds && clock.TimePrecise() + 1e-9 >= w.due) ||
                         (w.kind == WaitKind::RealSeconds && clock.RealtimeSinceStartup() + 1e-9 >= w.due);
        if (!due) continue;
        // Cleared before resuming, since the routine may finish and free its frame, leaving this
        // handle dangling.
        _waiting[i].handle = {};
        resumedAny = true;
        w.handle.resume();
    }
    if (resumedAny) std::erase_if(_waiting, [](const Waiting& w) { return !w.handle; });
}

// The parent is read before the leaf's frame, which stores it, is destroyed.
void TaskScheduler::DestroyChain(Task::Handle leaf) {
    while (leaf) {
        Task::Handle parent = leaf.promise().continuation;
        leaf.destroy();
        leaf = parent;
    }
}

void TaskScheduler::KillAll() {
    // Destroying a frame may run destructors that schedule nothing new, but be safe against it.
    while (!_waiting.empty()) {
        std::vector<Waiting> dying;
        dying.swap(_waiting);
        for (const Waiting& w : dying)
            if (w.handle) DestroyChain(w.handle);
    }
}

std::size_t TaskScheduler::WaitingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_waiting.begin(), _waiting.end(), [](const Waiting& w) { return static_cast<bool>(w.handle); }));
}

}  // namespace engine
