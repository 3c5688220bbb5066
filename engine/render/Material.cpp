/*
 * Turns the named floats of a material asset into id and value pairs that are looked up by hashed
 * name. Loading fills `floats`, then OnLoaded copies each named entry into `values_`, the list
 * that the lookups scan. A later edit to `floats` therefore has no effect until OnLoaded runs
 * again.
 */
#include "engine/render/Material.h"

#include <cstdint>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/FieldReader.h"

namespace hb {

HB_STRUCT(MaterialFloat, [](auto& f) {
    f.Field("name", &MaterialFloat::name);
    f.Field("value", &MaterialFloat::value);
});

HB_ASSET(Material, "Material", [](auto& f) {
    f.Field("color", &Material::color);
    f.Field("emission", &Material::emission);
    f.Field("transparent", &Material::transparent);
    f.Field("floats", &Material::floats);
});

const int Material::FillAmountId = Material::PropertyToID("_FillAmount");

int Material::PropertyToID(std::string_view name) {
    // FNV-1a: no table to keep, and the same id in every run and every process.
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    // Dropping the top bit keeps the id non-negative as an int.
    return static_cast<int>(h & 0x7fffffffu);
}

void Material::SetFloat(int id, float value) {
    for (auto& [k, v] : values_)
        if (k == id) {
            v = value;
            return;
        }
    // Reached only for a new id, so each id is stored once and lookups can stop at the first
    // match.
    values_.emplace_back(id, value);
}

float Material::GetFloat(int id, float fallback) const {
    for (const auto& [k, v] : values_)
        if (k == id) return v;
    return fallback;
}

bool Material::HasFloat(int id) const {
    for (const auto& [k, v] : values_)
        if (k == id) return true;
    return false;
}

// Entries apply in order, so a name listed twice ends with its later value; an unnamed entry is
// reported with its index and the rest still load.
void Material::OnLoaded(FieldReader& reader) {
    for (std::size_t i = 0; i < floats.size(); ++i) {
        if (floats[i].name.empty()) {
            FieldReader::Scope s(reader, "floats");
            FieldReader::Scope s2(reader, i);
            reader.Error("a material float needs a name");
            continue;
        }
        SetFloat(floats[i].name, floats[i].value);
    }
}

}  // namespace hb
