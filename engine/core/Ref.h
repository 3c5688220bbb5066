#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace hb {

// A weak handle (slot + generation) to an object or component; reads null once it is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit by design, like a pointer
        if (object) {
            slot_ = object->HandleSlot();
            generation_ = object->HandleGeneration();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // For a T this file only declares: the caller has checked that `object` is a T.
    static Ref FromChecked(Object* object) {
        Ref r;
        if (object) {
            r.slot_ = object->HandleSlot();
            r.generation_ = object->HandleGeneration();
        }
        return r;
    }

    T* Get() const {
        Object* o = ObjectRegistry::Resolve(slot_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }

    // Identity of the handle, not of what it points to now (a destroyed target stays distinct).
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace hb
