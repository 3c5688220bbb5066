// The render classes data files can name, with their editable fields.
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"
#include "engine/render/VirtualCamera.h"

namespace hb {

// The words stand in the order of ShapeKind's enumerators and match what ShapeName returns, so a
// new shape needs its word at the same place in this list.
HB_ENUM(ShapeKind, "box", "sphere", "capsule", "cylinder", "cone", "torus", "wedge");

// The key "material" fills sharedMaterial. The renderer's fade is not among the fields, so data
// cannot set it here, although RenderSystem multiplies it into the alpha.
HB_COMPONENT(MeshRenderer, "MeshRenderer", [](auto& f) {
    f.Field("shape", &MeshRenderer::shape);
    // A negative extent on one axis would mirror the unit mesh when RenderSystem scales it, which
    // turns its triangles' winding around.
    f.Field("size", &MeshRenderer::size, AtLeast(0));
    f.Field("center", &MeshRenderer::center);
    f.Field("material", &MeshRenderer::sharedMaterial);
    f.Field("castShadows", &MeshRenderer::castShadows);
    f.Field("receiveShadows", &MeshRenderer::receiveShadows);
});

// For limbs that belong to a body, RenderSystem reads this castShadows and ignores the one on the
// limb's own MeshRenderer.
HB_COMPONENT(BodyRenderer, "BodyRenderer", [](auto& f) {
    f.Field("material", &BodyRenderer::sharedMaterial);
    f.Field("castShadows", &BodyRenderer::castShadows);
});

HB_COMPONENT(Camera, "Camera", [](auto& f) {
    f.Field("fieldOfView", &Camera::fieldOfView);
    f.Field("nearClipPlane", &Camera::nearClipPlane);
    f.Field("farClipPlane", &Camera::farClipPlane);
    f.Field("skyTopColor", &Camera::skyTopColor);
    f.Field("skyBottomColor", &Camera::skyBottomColor);
});

// The direction is not a field: RenderSystem takes it from the transform's forward axis and
// multiplies color by intensity.
HB_COMPONENT(DirectionalLight, "DirectionalLight", [](auto& f) {
    f.Field("color", &DirectionalLight::color);
    f.Field("intensity", &DirectionalLight::intensity);
});

// poseOffset and poseRoll are left out because whoever adds a motion writes them anew during play.
// A damping of 0 is valid and means no easing on that part of the pose.
HB_COMPONENT(VirtualCamera, "VirtualCamera", [](auto& f) {
    f.Field("follow", &VirtualCamera::follow);
    f.Field("lookAt", &VirtualCamera::lookAt);
    f.Field("followOffset", &VirtualCamera::followOffset);
    f.Field("lookAtOffset", &VirtualCamera::lookAtOffset);
    f.Field("positionDamping", &VirtualCamera::positionDamping, AtLeast(0));
    f.Field("rotationDamping", &VirtualCamera::rotationDamping, AtLeast(0));
});

using Burst = ParticleSystem::Burst;
using Emission = ParticleSystem::Emission;
using ColorOverLifetime = ParticleSystem::ColorOverLifetime;
// The nested types are described from the inside out: Burst, then Emission that holds bursts, then
// ParticleSystem that holds the emission.
HB_STRUCT(Burst, [](auto& f) {
    f.Field("time", &Burst::time);
    f.Field("count", &Burst::count);
});
HB_STRUCT(Emission, [](auto& f) {
    f.Field("rateOverTime", &Emission::rateOverTime);
    f.Field("bursts", &Emission::bursts);
});
HB_STRUCT(ColorOverLifetime, [](auto& f) {
    f.Field("enabled", &ColorOverLifetime::enabled);
    f.Field("start", &ColorOverLifetime::start);
    f.Field("end", &ColorOverLifetime::end);
});

HB_COMPONENT(ParticleSystem, "ParticleSystem", [](auto& f) {
    f.Field("playOnAwake", &ParticleSystem::playOnAwake);
    f.Field("looping", &ParticleSystem::looping);
    f.Field("duration", &ParticleSystem::duration, AtLeast(0));
    f.Field("startColor", &ParticleSystem::startColor);
    f.Field("startLifetime", &ParticleSystem::startLifetime, AtLeast(0));
    f.Field("startSpeed", &ParticleSystem::startSpeed);
    f.Field("startSize", &ParticleSystem::startSize, AtLeast(0));
    f.Field("gravityModifier", &ParticleSystem::gravityModifier);
    f.Field("coneAngle", &ParticleSystem::coneAngle);
    f.Field("maxParticles", &ParticleSystem::maxParticles);
    f.Field("emission", &ParticleSystem::emission);
    f.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
});

}  // namespace hb
