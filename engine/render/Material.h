#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

namespace hb {

class FieldReader;

// One named float of a material as data writes it: {"name": "_FillAmount", "value": 1}.
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
};

// How a surface looks: base colour (alpha below 1 or `transparent` draws it blended), an emitted
// colour added after lighting, and named float properties a shader reads ("_FillAmount" makes the
// liquid-gauge shader fill the shape: 1 shows it empty, 0 full). Materials are assets in
// data/materials ({"type": "Material", "color": "#rrggbb", ...}); a renderer that changes its own
// copies it first (MeshRenderer::material()).
class Material : public Asset {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    bool transparent = false;
    std::vector<MaterialFloat> floats;  // as loaded; read through GetFloat

    // A stable number for a property name (a hash, the same in every run).
    static int PropertyToID(std::string_view name);
    static const int FillAmountId;

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(int id, float fallback = 0.0f) const;
    float GetFloat(std::string_view name, float fallback = 0.0f) const { return GetFloat(PropertyToID(name), fallback); }
    bool HasFloat(int id) const;
    bool isTransparent() const { return transparent || color.a < 0.999f; }

    // After loading: the named floats become properties.
    void OnLoaded(FieldReader& reader);

private:
    std::vector<std::pair<int, float>> values_;
};

}  // namespace hb
