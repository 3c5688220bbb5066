#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/MathTypes.h"

namespace hb {

// How a surface looks: base colour (alpha below 1 or `transparent` draws it blended), an emitted
// colour added after lighting, and named float properties a shader reads ("_FillAmount" makes the
// liquid-gauge shader fill the shape: 1 shows it empty, 0 full). Materials from data/materials are
// shared assets; a renderer that changes its own copies it first (MeshRenderer::material()).
class Material : public Asset {
public:
    Vec4 color{1.0f};
    Vec3 emission{0.0f};
    bool transparent = false;

    // A stable number for a property name (a hash, the same in every run).
    static int PropertyToID(std::string_view name);

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(int id, float fallback = 0.0f) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const { return GetFloat(PropertyToID(name), fallback); }
    bool HasFloat(int id) const;
    bool isTransparent() const { return transparent || color.w < 0.999f; }

    // Reads {"color": [r,g,b(,a)] or "#rrggbb(aa)", "emission": [...], "transparent": bool,
    // "floats": {"_FillAmount": 1}}; on a bad value returns false and says what in `error`.
    bool LoadJson(const nlohmann::ordered_json& json, std::string& error);

    static const int FillAmountId;

private:
    std::vector<std::pair<int, float>> floats_;
};

// Parses a colour as [r, g, b] / [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
bool ParseColor(const nlohmann::ordered_json& json, Vec4& out, std::string& error);

}  // namespace hb
