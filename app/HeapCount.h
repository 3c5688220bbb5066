#pragma once
#include <atomic>
#include <cstdint>

namespace hb::app::heap {

// Heap allocations made by the process so far. Counted only in a binary that links
// app/CountingNew.cpp (the game's executable, not the sanitised builds, whose allocator must stay
// the sanitiser's); elsewhere `counted` stays false and the count 0.
inline std::atomic<uint64_t> allocations{0};
inline bool counted = false;

inline uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }

// Called on every counted allocation while set (the bench's --alloc-sites records where steady
// frames allocate). It must not allocate itself; the allocator keeps it from being re-entered.
inline void (*onAllocation)() = nullptr;

}  // namespace hb::app::heap
