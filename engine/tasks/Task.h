#pragma once
#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/TaskFrames.h"

namespace engine {

// A routine written as a C++20 coroutine. It starts when handed to Tasks::Run (fire-and-forget: nothing
// cancels it) or Tasks::RunBound (stopped once its component's object is deactivated or destroyed), and is
// resumed by the frame loop on the main thread. A Task can also be awaited by another Task, which then
// continues when it ends (a failure inside it surfaces at the co_await).
class [[nodiscard]] Task {
public:
    struct promise_type {
        std::coroutine_handle<promise_type> continuation;
        std::exception_ptr failure;
        std::exception_ptr childFailure;  // a failure of an awaited Task, rethrown at its co_await
        // The component this routine lives by; none for fire-and-forget routines.
        Ref<Component> binding;
        uint32_t bindingEpoch = 0;
        bool bound = false;

        // Frames come from the kept ones: starting a routine in play allocates nothing.
        static void* operator new(std::size_t size) { return detail::TaskFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::TaskFrames::Free(frame, size); }

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        // Whether a bound routine may still run.
        bool BindingHolds() const {
            if (!bound) return true;
            Component* c = binding.Get();
            return c != nullptr && c->ActivationEpoch() == bindingEpoch;
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (_handle) _handle.destroy();
    }

    // Awaiting a Task runs it inside the awaiting one, with the same binding.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        _awaiting = awaiting;
        promise_type& child = _handle.promise();
        child.continuation = awaiting;
        child.binding = awaiting.promise().binding;
        child.bindingEpoch = awaiting.promise().bindingEpoch;
        child.bound = awaiting.promise().bound;
        // The child frame now belongs to the chain: it frees itself when it ends.
        return std::exchange(_handle, {});
    }
    void await_resume() {
        if (_awaiting && _awaiting.promise().childFailure)
            std::rethrow_exception(std::exchange(_awaiting.promise().childFailure, nullptr));
    }

    // Gives the started frame away; used by the scheduler.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Task(Handle h) : _handle(h) {}
    Handle _handle;
    Handle _awaiting;
};

}  // namespace engine
