#pragma once
#include <cstddef>

namespace hb::block_pool {

// Blocks from size-class free lists (64 B to 128 KB; larger ones straight from the heap), for
// memory that is freed and asked for again all the time: coroutine frames of timed sequences,
// Bullet's per-pair and per-step arrays. A freed block waits on its class's list for the next
// request of that class; the lists keep what the busiest moment needed and never give it back.
// Fresh blocks come from operator new. Main thread only. Sanitised builds go straight to the
// heap, so the sanitiser sees every block.
void* Allocate(std::size_t size);
void Free(void* block);

}  // namespace hb::block_pool
