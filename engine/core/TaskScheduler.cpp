/*
 * Steps coroutine sequences kept in one vector. Start adds an entry and runs its first step; while
 * a step runs, an awaitable finds the scheduler through Current() and calls Suspend, which notes
 * the innermost coroutine and when it may go on. ResumeDue later runs the entries that are due. A
 * finished or stopped entry only loses its root, so indices held by running steps stay valid until
 * Compact erases it with no step running.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace hb {

void WaitAwaiter::await_suspend(coro::coroutine_handle<> h) const {
    if (TaskScheduler* s = TaskScheduler::Current()) s->Suspend(h, kind, seconds);
}

TaskScheduler::~TaskScheduler() {
    for (Entry& e : entries_)
        if (e.root) e.root.destroy();
}

TaskHandle TaskScheduler::Start(Task task, const Component* owner) {
    Task::Handle root = task.Release();
    if (!root) return {};
    Entry e;
    e.id = nextId_++;
    e.owner = owner;
    e.root = root;
    e.leaf = root;
    entries_.push_back(e);
    const uint64_t id = e.id;
    Run(entries_.size() - 1);
    // The first step may have finished the sequence or stopped it, so the handle is given out only
    // if the entry still counts as running.
    return IsRunning(TaskHandle{id}) ? TaskHandle{id} : TaskHandle{};
}

void TaskScheduler::Run(std::size_t index) {
    // A step may start another sequence, which nests Run; the outer scheduler is put back
    // afterwards.
    TaskScheduler* outer = current_;
    current_ = this;
    runningStack_.push_back(index);
    coro::coroutine_handle<> leaf = entries_[index].leaf;
    // Awaitables re-arm the entry; a step that ends without awaiting ends the sequence. A
    // sub-sequence that ends hands the step on to the sequence that awaited it.
    for (;;) {
        // Cleared before the step so that a leaf found afterwards proves Suspend was called during
        // it.
        entries_[index].leaf = {};
        leaf.resume();
        if (entries_[index].leaf || !leaf.done() || leaf == entries_[index].root) break;
        leaf = Task::Handle::from_address(leaf.address()).promise().continuation;
        // A sequence stopped from within its sub-sequence must not go on in the coroutine that
        // awaited it.
        if (!leaf || entries_[index].stopped) break;
    }
    current_ = outer;
    runningStack_.pop_back();
    // The vector may have grown during the step; find the entry again by position (never erased
    // while a step runs).
    Entry& e = entries_[index];
    if (e.root.done()) {
        if (e.root.promise().error) {
            try {
                std::rethrow_exception(e.root.promise().error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("timed sequence failed: ") + ex.what());
            } catch (...) {
                Log::Error("timed sequence failed");
            }
        }
        e.stopped = true;
    }
    // Also reached when the sequence was stopped during its own step: Stop left the frame alone,
    // and it is destroyed here.
    if (e.stopped) {
        e.root.destroy();
        e.root = {};
        dirty_ = true;
    }
}

void TaskScheduler::Suspend(coro::coroutine_handle<> leaf, WaitKind kind, double seconds) {
    if (runningStack_.empty()) return;
    Entry& e = entries_[runningStack_.back()];
    e.leaf = leaf;
    e.kind = kind;
    // Even a wait of zero seconds lasts until the next frame. Waiting 0.5 s at time 2.0 in frame
    // 10 gives until = 2.5 and notBeforeFrame = 11.
    e.notBeforeFrame = Time::frameCount + 1;
    e.until = (kind == WaitKind::RealSeconds ? Time::realtimeSinceStartup : Time::time) + seconds;
}

bool TaskScheduler::Due(const Entry& e) const {
    if (!e.root || e.stopped || !e.leaf || Time::frameCount < e.notBeforeFrame) return false;
    // Summed frame times can fall just short of the target: 2.4999995 already counts as 2.5.
    const double eps = 1e-6;
    switch (e.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds: return Time::time + eps >= e.until;
        case WaitKind::RealSeconds: return Time::realtimeSinceStartup + eps >= e.until;
    }
    return false;
}

void TaskScheduler::ResumeDue() {
    // Sequences started during this pass land behind count; they have had their first step
    // already.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Due(entries_[i])) Run(i);
    Compact();
}

void TaskScheduler::Stop(TaskHandle handle) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.id != handle.id || !e.root) continue;
        e.stopped = true;
        // A sequence that stops itself ends at its next wait, once its step returns.
        if (!IsRunningNow(i)) {
            e.root.destroy();
            e.root = {};
            dirty_ = true;
        }
    }
}

void TaskScheduler::StopAllOf(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.root) Stop(TaskHandle{e.id});
}

void TaskScheduler::StopAll() {
    for (Entry& e : entries_)
        if (e.root) Stop(TaskHandle{e.id});
}

// Searches the whole stack, not just its top: a step that is inside Start for another sequence is
// still running, and its frame must not be destroyed.
bool TaskScheduler::IsRunningNow(std::size_t index) const {
    return std::find(runningStack_.begin(), runningStack_.end(), index) != runningStack_.end();
}

bool TaskScheduler::IsRunning(TaskHandle handle) const {
    for (const Entry& e : entries_)
        if (e.id == handle.id && e.root && !e.stopped) return true;
    return false;
}

std::size_t TaskScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.root && !e.stopped; }));
}

void TaskScheduler::Compact() {
    if (!dirty_ || !runningStack_.empty()) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    dirty_ = false;
}

}  // namespace hb
