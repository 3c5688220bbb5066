/*
 * Holds a shared material it does not own and, from the first material() call, a private copy that
 * EffectiveMaterial then prefers, so edits stay with this body.
 */
#include "engine/render/BodyRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace hb {

HB_COMPONENT(BodyRenderer, "BodyRenderer", [](auto& f) {
    f.Field("material", &BodyRenderer::sharedMaterial);
    f.Field("castShadows", &BodyRenderer::castShadows);
});

BodyRenderer::BodyRenderer() = default;
BodyRenderer::~BodyRenderer() = default;

void BodyRenderer::SetMaterial(const Material* m) {
    sharedMaterial = m;
    // The old copy would otherwise keep hiding m; pointers material() returned earlier dangle from
    // here.
    instance_.reset();
}

Material* BodyRenderer::material() {
    if (!instance_ && sharedMaterial) instance_ = std::make_unique<Material>(*sharedMaterial);
    return instance_.get();
}

const Material* BodyRenderer::EffectiveMaterial() const { return instance_ ? instance_.get() : sharedMaterial; }

}  // namespace hb
