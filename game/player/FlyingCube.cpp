/*
 * Switches colour over lifetime on a particle system on and off; neither call starts or stops the
 * particles, and with no system set both do nothing.
 */
#include "game/player/FlyingCube.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace hb::game {

HB_COMPONENT(FlyingCube, "FlyingCube", [](auto& f) {
    f.Field("particleSystem", &FlyingCube::particleSystem);
});

void FlyingCube::Play() {
    ParticleSystem* ps = particleSystem.Get();
    if (!ps) return;
    ps->colorOverLifetime.enabled = true;
    ps->startColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
}

void FlyingCube::Pause() {
    if (ParticleSystem* ps = particleSystem.Get()) ps->colorOverLifetime.enabled = false;
}

}  // namespace hb::game
