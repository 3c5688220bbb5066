#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace hb {

class Material;

// Draws a character: every MeshRenderer below it without a material of its own is one of its
// limbs and is drawn with this one material, so swapping it (the dead grey) recolours the whole
// body, and disabling it hides the body. Casts one blob shadow under the limbs.
class BodyRenderer : public Component {
public:
    BodyRenderer();
    ~BodyRenderer() override;

    const Material* sharedMaterial = nullptr;
    bool castShadows = true;

    const char* TypeName() const override { return "BodyRenderer"; }

    void SetMaterial(const Material* material);
    Material* material();
    const Material* EffectiveMaterial() const;

    // Bounds of the limbs drawn this frame (the frame builder fills them for the shadow).
    Vec3 frameMin{0.0f}, frameMax{0.0f};
    uint64_t frameStamp = 0;

private:
    std::unique_ptr<Material> instance_;
};

}  // namespace hb
