#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Task.h"

namespace hb {

class Component;

// Runs timed sequences in the order they were started. A sequence started in frame k resumes no
// earlier than frame k + 1.
class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the first step at once; returns a handle unless it finished in that step.
    TaskHandle Start(Task task, const Component* owner);
    void Stop(TaskHandle handle);
    void StopAllOf(const Component* owner);
    void StopAll();
    bool IsRunning(TaskHandle handle) const;
    std::size_t Count() const;

    // Stage 5 of the frame: resumes every sequence whose wait is over.
    void ResumeDue();

    // Used by the awaitables: the sequence being resumed now.
    static TaskScheduler* Current() { return current_; }
    void Suspend(coro::coroutine_handle<> leaf, WaitKind kind, double seconds);

private:
    struct Entry {
        uint64_t id = 0;
        const Component* owner = nullptr;
        Task::Handle root;
        coro::coroutine_handle<> leaf;
        WaitKind kind = WaitKind::NextFrame;
        uint64_t notBeforeFrame = 0;
        double until = 0.0;
        bool stopped = false;
    };

    void Run(std::size_t index);
    bool Due(const Entry& e) const;
    bool IsRunningNow(std::size_t index) const;
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    std::vector<std::size_t> runningStack_;
    bool dirty_ = false;
    static inline TaskScheduler* current_ = nullptr;
};

}  // namespace hb
