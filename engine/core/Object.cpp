/*
 * Gives each Object a registry slot and generation, and resolves such a pair to a pointer only
 * while the generations match. Freed slots are reused, last freed first, so the bump in Invalidate
 * is what keeps an old handle from reaching the slot's next occupant.
 */
#include "engine/core/Object.h"

#include <cstddef>
#include <vector>

#include "engine/core/Statics.h"

namespace hb {
namespace {
struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
};
std::vector<Entry> entries;
std::vector<uint32_t> freeSlots;
uint64_t nextInstanceId = 1;
std::size_t liveCount = 0;

// Only the id counter restarts; the entries and their generations stay, so handles still held
// resolve as before.
const Statics::Registration reset{[] { nextInstanceId = 1; }};
}  // namespace

Object::Object() : instanceId_(nextInstanceId++) {
    if (!freeSlots.empty()) {
        slot_ = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(entries.size());
        entries.push_back({});
    }
    entries[slot_].object = this;
    generation_ = entries[slot_].generation;
    ++liveCount;
}

Object::~Object() { Invalidate(); }

void Object::Invalidate() {
    // The destructor calls this again after an early invalidation, and the slot must not be freed
    // twice.
    if (!alive_) return;
    alive_ = false;
    if (slot_ < entries.size() && entries[slot_].object == this) {
        Entry& e = entries[slot_];
        e.object = nullptr;
        // Generation 0 is reserved for the null handle.
        if (++e.generation == 0) e.generation = 1;
        freeSlots.push_back(slot_);
        --liveCount;
    }
}

Object* ObjectRegistry::Resolve(uint32_t slot, uint32_t generation) {
    if (generation == 0 || slot >= entries.size()) return nullptr;
    const Entry& e = entries[slot];
    // Handle (3, 1) reads null once slot 3 is at generation 2, even with a new object in it.
    return e.generation == generation ? e.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return liveCount; }

}  // namespace hb
