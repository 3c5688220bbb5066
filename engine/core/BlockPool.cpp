/*
 * Hands out blocks in twelve power-of-two size classes, each preceded by a header holding its
 * class index. Free reads that index to find the list to push onto, and Allocate pops from the
 * same list. Sizes above the largest class carry -1 and return to the heap.
 */
#include "engine/core/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HB_BLOCK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HB_BLOCK_POOL 0
#endif
#endif
#ifndef HB_BLOCK_POOL
#define HB_BLOCK_POOL 1
#endif

namespace hb::block_pool {

#if HB_BLOCK_POOL
namespace {

constexpr std::size_t Header = 16;  // the class index; keeps the block 16-byte aligned
constexpr std::size_t Smallest = 64;
constexpr int Classes = 12;  // 64 B to 128 KB

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* freeLists[Classes] = {};  // plain data: no destructor runs before the last Free

// 64 gives class 0, 65 gives class 1, 131072 gives class 11; anything larger gives -1.
int ClassOf(std::size_t size) {
    std::size_t block = Smallest;
    for (int c = 0; c < Classes; ++c, block <<= 1)
        if (size <= block) return c;
    return -1;
}

}  // namespace

void* Allocate(std::size_t size) {
    const int c = ClassOf(size);
    char* raw = nullptr;
    if (c >= 0 && freeLists[c]) {
        FreeBlock* b = freeLists[c];
        freeLists[c] = b->next;
        raw = reinterpret_cast<char*>(b);
    } else {
        raw = static_cast<char*>(::operator new(Header + (c >= 0 ? Smallest << c : size)));
    }
    *reinterpret_cast<int*>(raw) = c;
    return raw + Header;
}

void Free(void* block) {
    if (!block) return;
    char* raw = static_cast<char*>(block) - Header;
    const int c = *reinterpret_cast<int*>(raw);
    if (c < 0) {
        ::operator delete(raw);
        return;
    }
    auto* b = reinterpret_cast<FreeBlock*>(raw);
    // The link overlays the header and overwrites the class index, so Allocate writes the index
    // again on reuse.
    b->next = freeLists[c];
    freeLists[c] = b;
}
#else
void* Allocate(std::size_t size) { return ::operator new(size); }
void Free(void* block) { ::operator delete(block); }
#endif

}  // namespace hb::block_pool
