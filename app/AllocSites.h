#pragma once
#include <cstdio>

namespace hb::app::alloc_sites {

// Where steady frames allocate (--bench --alloc-sites): while recording, every counted heap
// allocation's call stack is tallied in a fixed table (no allocation of its own); Print lists the
// busiest stacks, symbolised by addr2line. Only where the allocator counts (the game's
// executable) and glibc's backtrace exist; elsewhere Print says so.
void Record(bool on);
void Print(std::FILE* out, int top, long frames);

}  // namespace hb::app::alloc_sites
