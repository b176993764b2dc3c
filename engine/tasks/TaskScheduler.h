#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

namespace engine {

class Component;

// Holds the suspended routines of the world and resumes those whose wait is over, once per frame.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Fire-and-forget: runs now up to its first wait.
    static void Run(Task task);
    // Runs now up to its first wait; stops for good once the component's object is deactivated or destroyed.
    static void RunBound(Component& owner, Task task);

    void Schedule(Task::Handle handle, WaitKind kind, double seconds, const FrameClock& clock);
    void Resume(const FrameClock& clock);
    // Destroys every suspended routine without resuming it.
    void KillAll();
    std::size_t WaitingCount() const;

    // Destroys a suspended routine and every routine awaiting it.
    static void DestroyChain(Task::Handle leaf);

private:
    struct Waiting {
        Task::Handle handle;
        WaitKind kind;
        double due;
        int frame;
    };
    std::vector<Waiting> _waiting;
};

}  // namespace engine
