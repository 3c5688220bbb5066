// One raise of a bus slot with 14 subscribers: time per raise and heap allocations per raise.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/core/GameEvents.h"

namespace {
// Counts calls to the replaced operator new across the whole process, so a benchmark reads it
// before and after its loop and uses the difference. Only the total matters, so relaxed ordering
// is enough.
std::atomic<long> allocations{0};
}

// Counting replacement of the global allocator; GCC flags the malloc/free pairing it cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here; asking for at least
    // one byte keeps null as the sign of failure.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
struct Subscriber {
    int hits = 0;
    void OnRefresh() { ++hits; }
    void OnLiquid(float amount) { hits += static_cast<int>(amount); }
};

void RaiseWith14Subscribers(benchmark::State& state) {
    Subscriber subs[14];
    for (Subscriber& s : subs) hb::game::GameEvents::RefreshLevel.Subscribe(&s, &Subscriber::OnRefresh);
    // Read after subscribing, so memory the slot takes to hold its subscribers is not charged to
    // the raises.
    const long before = allocations.load();
    for (auto _ : state) hb::game::GameEvents::RefreshLevel.Raise();
    const long raised = allocations.load() - before;
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(raised) / static_cast<double>(state.iterations()));
    // The slot is static and outlives this function while the subscribers sit on its stack, so
    // each must leave the slot before the return.
    for (Subscriber& s : subs) hb::game::GameEvents::RefreshLevel.Unsubscribe(&s, &Subscriber::OnRefresh);
    benchmark::DoNotOptimize(subs[0].hits);
}
BENCHMARK(RaiseWith14Subscribers);

void RaiseFloatPayloadWith14Subscribers(benchmark::State& state) {
    Subscriber subs[14];
    for (Subscriber& s : subs) hb::game::GameEvents::UpdateLiquid.Subscribe(&s, &Subscriber::OnLiquid);
    const long before = allocations.load();
    // The payload 1.0f truncates to 1, so each raise adds one hit per subscriber, as in the
    // benchmark without a payload.
    for (auto _ : state) hb::game::GameEvents::UpdateLiquid.Raise(1.0f);
    const long raised = allocations.load() - before;
    state.counters["allocs_per_raise"] =
        benchmark::Counter(static_cast<double>(raised) / static_cast<double>(state.iterations()));
    for (Subscriber& s : subs) hb::game::GameEvents::UpdateLiquid.Unsubscribe(&s, &Subscriber::OnLiquid);
    benchmark::DoNotOptimize(subs[0].hits);
}
BENCHMARK(RaiseFloatPayloadWith14Subscribers);

void RaiseEmptySlot(benchmark::State& state) {
    for (auto _ : state) hb::game::GameEvents::MissionComplete.Raise();
}
BENCHMARK(RaiseEmptySlot);
}  // namespace

BENCHMARK_MAIN();
