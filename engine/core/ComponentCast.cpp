#include "engine/core/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace hb::component_cast {

uint32_t KeyOf(const std::type_info& type) {
    // Kept for the program's life: the keys index the tables of every looked-for class.
    static std::unordered_map<std::type_index, uint32_t> keys;
    const auto [it, added] = keys.try_emplace(std::type_index(type), static_cast<uint32_t>(keys.size() + 1));
    return it->second;
}

}  // namespace hb::component_cast
