/*
 * Lends a character its shared material until a writable one is asked for, which is copied once
 * and then preferred.
 */
#include "engine/render/BodyRenderer.h"

#include "engine/render/Material.h"

namespace hb {

BodyRenderer::BodyRenderer() = default;
BodyRenderer::~BodyRenderer() = default;

void BodyRenderer::SetMaterial(const Material* m) {
    sharedMaterial = m;
    // A leftover copy would go on hiding the new material.
    instance_.reset();
}

Material* BodyRenderer::material() {
    if (!instance_ && sharedMaterial) instance_ = std::make_unique<Material>(*sharedMaterial);
    return instance_.get();
}

const Material* BodyRenderer::EffectiveMaterial() const { return instance_ ? instance_.get() : sharedMaterial; }

}  // namespace hb
