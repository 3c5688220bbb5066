/*
 * Keeps the light in RenderRegistry's list from enabling to disabling, so code walking that list
 * meets enabled lights; color and intensity are registered as data fields.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderRegistry.h"

namespace hb {

HB_COMPONENT(DirectionalLight, "DirectionalLight", [](auto& f) {
    f.Field("color", &DirectionalLight::color);
    f.Field("intensity", &DirectionalLight::intensity);
});

void DirectionalLight::OnEnable() { RenderRegistry::Add(RenderRegistry::lights, this); }
void DirectionalLight::OnDisable() { RenderRegistry::Remove(RenderRegistry::lights, this); }

}  // namespace hb
