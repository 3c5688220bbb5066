#pragma once
#include <glm/mat3x3.hpp>

#include "engine/core/MathTypes.h"

// The arithmetic of muscles and pins, kept free of Bullet so it can be tested on its own. Every
// drive is implicit (solved for the end of the step), so any stiffness is stable: a stiff muscle
// gets to its target in a step or two and stops there instead of overshooting.
namespace hb::muscle {

using Mat3 = glm::mat3;

// Normalised muscle stiffness above which stiffer settings look no different but start to jitter
// (1/s^2; about a 14 Hz joint).
constexpr float MaxStiffness = 5000.0f;

struct Gains {
    float stiffness = 0.0f;  // k, 1/s^2
    float damping = 0.0f;    // d, 1/s
};

// The game's spring and damper, scaled by the muscle weight and the muscle's own strength, as
// inertia-normalised gains: the same numbers move a 1 kg forearm and a 10 kg chest alike.
Gains MuscleGains(float spring, float damper, float weight, float strength);

// The rotation that takes `current` to `target`, as a world rotation vector (axis times angle in
// radians), along the shorter way round.
Vec3 RotationError(const Quat& current, const Quat& target);

// Implicit PD step: the velocity x' (relative to the target's motion) at the end of a step that
// starts at velocity v with `error` still to go: x' = (v + dt k e) / (1 + dt d + dt^2 k).
Vec3 ImplicitPdVelocity(const Vec3& velocity, const Vec3& error, Gains gains, float dt);

// The angular impulse that, applied to the child and opposite to the parent, changes their
// relative angular velocity by `deltaOmega`: J = (Ic^-1 + Ip^-1)^-1 dw. The inverse inertias are
// world-space and already masked by the bodies' free axes; axes neither body can turn about get
// no impulse.
Vec3 RelativeAngularImpulse(const Mat3& invInertiaChild, const Mat3& invInertiaParent, const Vec3& deltaOmega);

// Zeroes the rows and columns of the axes a body may not turn about (angular factor 0 there).
Mat3 MaskInverseInertia(const Mat3& invInertia, const Vec3& angularFactor);

// Pin towards a world position: the linear impulse for a limb of mass m at position x and
// velocity v, pulled towards `target` moving at `targetVelocity`, with the gains of a pin of
// weight p (k = 900 p, d = 60 p at p = 1) and p of the limb's weight carried (gravity feed-forward).
Vec3 PinImpulse(float mass, const Vec3& position, const Vec3& velocity, const Vec3& target,
                const Vec3& targetVelocity, float pin, const Vec3& gravity, float dt);
constexpr float PinStiffness = 900.0f;
constexpr float PinDamping = 60.0f;

// Drag of a velocity towards a reference velocity at `rate` (1/s), implicit: the relative part
// shrinks by 1 / (1 + rate dt) per step.
Vec3 DragTowards(const Vec3& velocity, const Vec3& reference, float rate, float dt);

}  // namespace hb::muscle
