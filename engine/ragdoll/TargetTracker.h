#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace hb {

// Carries the Rigidbody on its object along a commanded velocity (depth always 0) while
// `tracking`: the body is moved kinematically to the position that velocity integrates to, so a
// light body holding a heavy one (a 1 kg sword with a 60 kg hero hanging from it) neither sags
// nor shakes; as a dynamic body the sword would sink about 0.24 m under the load at 50 Hz and jitter.
// When tracking stops the body is dynamic again, moving at the last command.
class TargetTracker final : public Component {
public:
    Vec3 commandedVelocity{0.0f};
    bool tracking = true;
    // How fast the carried velocity may change (m/s^2): a 60 kg body yanked from rest to 5 m/s in
    // one step would pull its hand 12 cm off the hilt; this reaches 5 m/s in 0.1 s.
    float maxAcceleration = 50.0f;

    const char* TypeName() const override { return "TargetTracker"; }

    // Starts holding the body's current position.
    void Restart();
    const Vec3& target() const { return target_; }
    // The velocity the body is carried at now (the command, reached at maxAcceleration).
    const Vec3& velocity() const { return velocity_; }

    void OnPhysicsStep() override;

protected:
    void OnEnable() override { Restart(); }
    void OnDisable() override { Release(); }

private:
    void Release();

    Vec3 target_{0.0f};
    Vec3 velocity_{0.0f};
    bool madeKinematic_ = false;
};

}  // namespace hb
