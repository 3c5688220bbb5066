/*
 * Decides which material a shape is drawn with and lists the renderer in RenderRegistry while it
 * is enabled. An own copy wins over the shared material. With neither, the renderer borrows from
 * the BodyRenderer that body() finds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Shape.h"

namespace hb {

HB_COMPONENT(MeshRenderer, "MeshRenderer", [](auto& f) {
    f.Field("shape", &MeshRenderer::shape);
    f.Field("size", &MeshRenderer::size, AtLeast(0));
    f.Field("center", &MeshRenderer::center);
    f.Field("material", &MeshRenderer::sharedMaterial);
    f.Field("castShadows", &MeshRenderer::castShadows);
    f.Field("receiveShadows", &MeshRenderer::receiveShadows);
});

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

// Pointers handed out by material() earlier die with the copy.
void MeshRenderer::SetMaterial(const Material* m) {
    sharedMaterial = m;
    instance_.reset();
}

// The copy is a snapshot: later edits to the shared material do not reach it.
Material* MeshRenderer::material() {
    if (instance_) return instance_.get();
    if (sharedMaterial) {
        instance_ = std::make_unique<Material>(*sharedMaterial);
        return instance_.get();
    }
    if (BodyRenderer* b = body()) return b->material();
    return nullptr;
}

const Material* MeshRenderer::EffectiveMaterial() const {
    if (instance_) return instance_.get();
    if (sharedMaterial) return sharedMaterial;
    if (BodyRenderer* b = body()) return b->enabled() ? b->EffectiveMaterial() : nullptr;
    return nullptr;
}

// Caches the search, hence the mutable fields.
BodyRenderer* MeshRenderer::body() const {
    if (sharedMaterial || instance_) return nullptr;
    BodyRenderer* b = body_.Get();
    if (!b && !bodyResolved_) {
        // Limbs keep the body they were built with, also once cut off and moved elsewhere.
        b = gameObject().GetComponentInParent<BodyRenderer>();
        body_ = b;
        // Only a successful search is remembered. A limb not yet under a body searches again next
        // time.
        bodyResolved_ = b != nullptr;
    }
    return b;
}

void MeshRenderer::OnEnable() { RenderRegistry::Add(RenderRegistry::meshes, this); }
void MeshRenderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::meshes, this); }

}  // namespace hb
