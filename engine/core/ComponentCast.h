#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace hb {

// Component look-up without a dynamic_cast per component: every component gets a small key of
// its own class when it is attached, and each looked-for class keeps, per key, whether that class
// is one and where its part sits. The dynamic_cast runs once per pair of classes (a failed one
// compares type names, the cost that made look-ups a third of a frame).
namespace component_cast {

// The key of a component's class, from 1 on (0: not attached yet).
uint32_t KeyOf(const std::type_info& type);

constexpr std::ptrdiff_t Unknown = std::numeric_limits<std::ptrdiff_t>::min();
constexpr std::ptrdiff_t NotOne = Unknown + 1;

template <class T>
struct Table {
    static inline std::vector<std::ptrdiff_t> offsets;  // by key: Unknown, NotOne or the T's offset
};

template <class T>
T* As(Component* c) {
    const uint32_t key = c->typeKey();
    if (key == 0) return dynamic_cast<T*>(c);
    auto& offsets = Table<T>::offsets;
    if (key >= offsets.size()) offsets.resize(key + 1, Unknown);
    std::ptrdiff_t& at = offsets[key];
    if (at == Unknown) {
        T* t = dynamic_cast<T*>(c);
        at = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : NotOne;
        return t;
    }
    return at == NotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
}

}  // namespace component_cast
}  // namespace hb
