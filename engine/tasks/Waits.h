#pragma once
#include <coroutine>

#include "engine/tasks/Task.h"

namespace engine {

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds };

namespace detail {
void ScheduleWait(Task::Handle handle, WaitKind kind, double seconds);
}

// co_await NextFrame(): resumes in the next frame's task phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::ScheduleWait(h, WaitKind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

// co_await Seconds(t): game time; stands still while the time scale is 0. Resumes no earlier than next frame.
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::ScheduleWait(h, WaitKind::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};

// co_await RealSeconds(t): real time, whatever the time scale. Resumes no earlier than next frame.
struct RealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::ScheduleWait(h, WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

}  // namespace engine
