// Counts every heap allocation for the bench (--bench): operator new is replaced by malloc plus a
// relaxed counter. libstdc++'s operator delete, new[] and the aligned forms go through these or
// free(), so only the two plain forms need replacing. Bullet's blocks come from the engine's pool
// (engine/physics/BulletPool.cpp), which takes its fresh ones through operator new: counted here.
#include <cstdlib>
#include <new>

#include "app/HeapCount.h"

namespace {
thread_local bool inHook = false;

// Kept out of line so every allocation's stack starts the same way (the site table skips it).
[[gnu::noinline]] void Count() {
    hb::app::heap::allocations.fetch_add(1, std::memory_order_relaxed);
    if (hb::app::heap::onAllocation && !inHook) {
        inHook = true;
        hb::app::heap::onAllocation();
        inHook = false;
    }
}

const bool installed = [] {
    hb::app::heap::counted = true;
    return true;
}();
}  // namespace

void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
