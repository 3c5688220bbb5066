#include "engine/render/Material.h"

#include <cstdint>
#include <cstdlib>

namespace hb {

const int Material::FillAmountId = Material::PropertyToID("_FillAmount");

int Material::PropertyToID(std::string_view name) {
    // FNV-1a: no table to keep, and the same id in every run and every process.
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h & 0x7fffffffu);
}

void Material::SetFloat(int id, float value) {
    for (auto& [k, v] : floats_)
        if (k == id) {
            v = value;
            return;
        }
    floats_.emplace_back(id, value);
}

float Material::GetFloat(int id, float fallback) const {
    for (const auto& [k, v] : floats_)
        if (k == id) return v;
    return fallback;
}

bool Material::HasFloat(int id) const {
    for (const auto& [k, v] : floats_)
        if (k == id) return true;
    return false;
}

bool ParseColor(const nlohmann::ordered_json& json, Vec4& out, std::string& error) {
    if (json.is_string()) {
        const std::string s = json.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            error = "colour \"" + s + "\" is not #rrggbb or #rrggbbaa";
            return false;
        }
        const unsigned long v = std::strtoul(s.c_str() + 1, nullptr, 16);
        const bool hasAlpha = s.size() == 9;
        const unsigned long rgb = hasAlpha ? v >> 8 : v;
        out = Vec4(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f,
                   hasAlpha ? (v & 255) / 255.0f : 1.0f);
        return true;
    }
    if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        Vec4 c{1.0f};
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (!json[i].is_number()) {
                error = "colour component " + std::to_string(i) + " is not a number";
                return false;
            }
            c[static_cast<int>(i)] = json[i].get<float>();
        }
        out = c;
        return true;
    }
    error = "colour must be [r, g, b], [r, g, b, a] or \"#rrggbb\"";
    return false;
}

bool Material::LoadJson(const nlohmann::ordered_json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a material is a JSON object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        if (key == "color") {
            if (!ParseColor(value, color, error)) return (error = "color: " + error), false;
        } else if (key == "emission") {
            Vec4 e{0.0f};
            if (!ParseColor(value, e, error)) return (error = "emission: " + error), false;
            emission = Vec3(e);
        } else if (key == "transparent") {
            if (!value.is_boolean()) return (error = "transparent: not true or false"), false;
            transparent = value.get<bool>();
        } else if (key == "floats") {
            if (!value.is_object()) return (error = "floats: not an object of numbers"), false;
            for (const auto& [name, f] : value.items()) {
                if (!f.is_number()) return (error = "floats/" + name + ": not a number"), false;
                SetFloat(name, f.get<float>());
            }
        } else {
            error = "unknown material field \"" + key + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace hb
