#pragma once
#include <memory>
#include <utility>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace game {

// A started routine that can be told to stop from outside. The task library cancels nothing by itself, so a
// body receives its own handle and ends at the first resumption after Stop(): it checks Stopped() after each
// wait. Copies share one routine.
class RoutineHandle {
public:
    RoutineHandle() = default;  // no routine

    // Hands a fresh handle to body (a callable returning engine::Task) and runs the routine fire-and-forget up
    // to its first wait.
    template <typename Body>
    static RoutineHandle Start(Body&& body) {
        RoutineHandle handle(std::make_shared<State>());
        engine::Task task = std::forward<Body>(body)(handle);
        engine::TaskScheduler::Run(Track(handle._state, std::move(task)));
        return handle;
    }

    // Refers to a routine (running or not).
    explicit operator bool() const { return _state != nullptr; }
    // Neither ended nor stopped.
    bool IsRunning() const { return _state != nullptr && !_state->ended && !_state->stopped; }
    bool Stopped() const { return _state != nullptr && _state->stopped; }
    void Stop() const {
        if (_state) _state->stopped = true;
    }

    bool operator==(const RoutineHandle&) const = default;

private:
    struct State {
        bool stopped = false;
        bool ended = false;
    };
    // Marks the routine ended when the frame that holds it goes, whether it ran out or was destroyed.
    struct EndMark {
        std::shared_ptr<State> state;
        ~EndMark() { state->ended = true; }
    };

    explicit RoutineHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}
    static engine::Task Track(std::shared_ptr<State> state, engine::Task body);

    std::shared_ptr<State> _state;
};

}  // namespace game
