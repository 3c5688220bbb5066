#pragma once
#include <cstddef>
#include <cstdint>

namespace hb {

// Base of everything a Ref can observe. Each object owns a slot in a registry; destroying (or
// invalidating) it bumps the slot's generation, so every Ref to it reads null from then on.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t HandleSlot() const { return slot_; }
    uint32_t HandleGeneration() const { return generation_; }
    // Creation order across the whole program; the tie-breaker wherever order must be deterministic.
    uint64_t InstanceId() const { return instanceId_; }
    // False once destroyed: Refs read null, but the memory lives until the end of the frame.
    bool IsAlive() const { return generation_ != 0 && alive_; }

protected:
    void Invalidate();

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    uint64_t instanceId_ = 0;
    bool alive_ = true;
};

class ObjectRegistry {
public:
    static Object* Resolve(uint32_t slot, uint32_t generation);
    static std::size_t LiveCount();
};

}  // namespace hb
