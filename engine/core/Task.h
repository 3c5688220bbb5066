#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Coroutine.h"

namespace hb {

// A timed sequence: a C++20 coroutine the scheduler resumes on later frames.
//   Task Blink() { hide(); co_await WaitSeconds(0.5f); show(); }
// A Task may also await another Task, which then runs to its end inside the caller.
//
// No symmetric transfer: a finished sub-sequence just stops at its end, and whoever resumed it
// (the awaiting caller's first step, or the scheduler after a wait) carries on with the caller.
// The stack stays flat without tail calls, which the browser build's toolchain does not emit.
class Task {
public:
    struct promise_type {
        coro::coroutine_handle<> continuation;
        std::exception_ptr error;

        // Frames from the block pool: a sequence that starts the next (spikes in, out, in...) would
        // otherwise take a heap block every cycle.
        static void* operator new(std::size_t size) { return block_pool::Allocate(size); }
        static void operator delete(void* frame) noexcept { block_pool::Free(frame); }

        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sub-sequence runs its first step in place: finished there, the caller goes on
    // at once; otherwise the caller stays suspended until the scheduler finishes the sub-sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(coro::coroutine_handle<> caller) {
        handle_.promise().continuation = caller;
        handle_.resume();
        return !handle_.done();
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    Handle handle_;
};

// Identifies a started sequence for StopTask; 0 is "none".
struct TaskHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds };

// The awaitables. NextFrame and WaitSeconds(0) both resume on the next frame.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0}; }
inline WaitAwaiter WaitSeconds(double seconds) { return {WaitKind::ScaledSeconds, seconds}; }
inline WaitAwaiter WaitRealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds}; }

}  // namespace hb
