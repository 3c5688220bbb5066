#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace hb {

// Drives the Rigidbody on its object at a commanded velocity while holding the position that
// velocity integrates to: each step the body's velocity is the command plus the way back to that
// target. A light body carrying a heavy one (a sword with a hero hanging from it) would otherwise
// sag under the load whatever velocity it is given. Depth (z) of the command is always 0.
class TargetTracker final : public Component {
public:
    Vec3 commandedVelocity{0.0f};
    bool tracking = true;

    const char* TypeName() const override { return "TargetTracker"; }

    // Starts holding the body's current position.
    void Restart();
    const Vec3& target() const { return target_; }

    void OnPhysicsStep() override;

protected:
    void OnEnable() override { Restart(); }

private:
    Vec3 target_{0.0f};
};

}  // namespace hb
