#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class ParticleSystem;
}  // namespace hb

namespace hb::game {

// A moving level object the weapon can stab at any angle and ride along with.
class FlyingCube : public Component {
public:
    const char* TypeName() const override { return "FlyingCube"; }

    Ref<ParticleSystem> particleSystem;

    void Play();
    void Pause();
};

}  // namespace hb::game
