/*
 * Stateless arithmetic that turns springs, rotation errors and pins into velocities and impulses.
 * The implicit velocity step is the shared core: it takes linear or angular errors alike, and the
 * pin converts its result into an impulse through the mass.
 */
#include "engine/ragdoll/MuscleMath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace hb::muscle {

Gains MuscleGains(float spring, float damper, float weight, float strength) {
    // Weight is capped at 1 but strength is not: weight 0.5 with strength 2 gives the full spring.
    const float w = std::clamp(weight, 0.0f, 1.0f) * std::max(strength, 0.0f);
    Gains g;
    g.stiffness = std::clamp(w * spring, 0.0f, MaxStiffness);
    g.damping = std::max(w * damper, 0.0f);
    return g;
}

Vec3 RotationError(const Quat& current, const Quat& target) {
    Quat d = target * glm::inverse(current);
    // Negating a quaternion keeps its rotation: w = -0.5 would read as 240 degrees, flipped it
    // gives 120.
    if (d.w < 0.0f) d = -d;
    const Vec3 v(d.x, d.y, d.z);
    const float s = glm::length(v);
    // For tiny angles the sine equals the angle, so doubling avoids dividing by zero.
    if (s < 1e-7f) return v * 2.0f;
    const float angle = 2.0f * std::atan2(s, d.w);
    return v * (angle / s);
}

Vec3 ImplicitPdVelocity(const Vec3& velocity, const Vec3& error, Gains gains, float dt) {
    // With k = 900, d = 60 and dt = 0.02 this is 1 + 1.2 + 0.36 = 2.56.
    const float denom = 1.0f + dt * gains.damping + dt * dt * gains.stiffness;
    return (velocity + dt * gains.stiffness * error) / denom;
}

Mat3 MaskInverseInertia(const Mat3& invInertia, const Vec3& angularFactor) {
    Mat3 m = invInertia;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[c][r] *= angularFactor[c] * angularFactor[r];
    return m;
}

Vec3 RelativeAngularImpulse(const Mat3& invInertiaChild, const Mat3& invInertiaParent, const Vec3& deltaOmega) {
    Mat3 k = invInertiaChild + invInertiaParent;
    // A tiny ridge keeps the solve defined when an axis is frozen on both bodies; the impulse on
    // that axis is then masked away when applied.
    const float trace = k[0][0] + k[1][1] + k[2][2];
    // Written negated so that NaN also returns zero.
    if (!(trace > 0.0f)) return Vec3(0.0f);
    const float ridge = 1e-6f * trace;
    for (int i = 0; i < 3; ++i) k[i][i] += ridge;
    return glm::inverse(k) * deltaOmega;
}

Vec3 PinImpulse(float mass, const Vec3& position, const Vec3& velocity, const Vec3& target,
                const Vec3& targetVelocity, float pin, const Vec3& gravity, float dt) {
    if (!(pin > 0.0f) || !(mass > 0.0f)) return Vec3(0.0f);
    const Gains g{PinStiffness * pin, PinDamping * pin};
    const Vec3 relative = velocity - targetVelocity;
    const Vec3 next = ImplicitPdVelocity(relative, target - position, g, dt);
    // The last term cancels the step's gravity, entirely at pin 1.
    return mass * (next - relative) - mass * pin * gravity * dt;
}

Vec3 DragTowards(const Vec3& velocity, const Vec3& reference, float rate, float dt) {
    if (!(rate > 0.0f)) return velocity;
    return reference + (velocity - reference) / (1.0f + rate * dt);
}

}  // namespace hb::muscle
