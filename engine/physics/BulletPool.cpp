// Bullet's heap blocks come from the engine's block pool: its per-pair and per-step arrays (a
// compound pair's child list, the broadphase tree's traversal stack, the predictive contacts) are
// freed and asked for again within a few steps, and a malloc for each kept a steady frame from
// allocating nothing.
#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/BlockPool.h"

namespace {

// Before main: no Bullet block may exist yet that the default allocator made.
const bool installed = [] {
    btAlignedAllocSetCustom(&hb::block_pool::Allocate, &hb::block_pool::Free);
    return true;
}();

}  // namespace
