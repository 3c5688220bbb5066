#pragma once
#include <cstdint>

#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsComponent.h"

class btRigidBody;

namespace hb {

class FieldReader;
namespace physics_detail {
struct BodySlot;
}

enum class ForceMode : uint8_t {
    Force,           // newtons, spread over the next step
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
    Acceleration,    // metres per second squared, over the next step, whatever the mass
};

// Bits of Rigidbody::constraints: world axes a body may not move along or turn about.
struct RigidbodyConstraints {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t FreezePositionX = 1u << 1;
    static constexpr uint32_t FreezePositionY = 1u << 2;
    static constexpr uint32_t FreezePositionZ = 1u << 3;
    static constexpr uint32_t FreezeRotationX = 1u << 4;
    static constexpr uint32_t FreezeRotationY = 1u << 5;
    static constexpr uint32_t FreezeRotationZ = 1u << 6;
    static constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr uint32_t FreezeAll = FreezePosition | FreezeRotation;
};

// A simulated body. Its shape is the compound of the colliders on its object and on children that
// have no body of their own. The fields below are read every physics step, so writing them at run
// time (isKinematic, useGravity, constraints, mass, ...) takes effect on the next step.
class Rigidbody final : public PhysicsComponent {
public:
    Rigidbody() : PhysicsComponent(Kind::Body) {}

    float mass = 1.0f;
    float drag = 0.0f;          // 1/s, linear damping
    float angularDrag = 0.05f;  // 1/s
    bool useGravity = true;
    bool isKinematic = false;
    uint32_t constraints = RigidbodyConstraints::None;
    // Local-space point the body turns about. While automaticCenterOfMass is set the world computes
    // it from the colliders (volume-weighted) and writes it here.
    Vec3 centerOfMass{0.0f};
    bool automaticCenterOfMass = true;
    // Below both speeds for 2 s the body falls asleep and costs next to nothing until something
    // wakes it. Debris and corpses raise them: their jitter would keep them simulated for ever.
    float restSpeed = 0.8f;         // m/s
    float restAngularSpeed = 1.0f;  // rad/s

    const char* TypeName() const override { return "Rigidbody"; }
    void OnLoaded(FieldReader& reader);

    void SetCenterOfMass(const Vec3& local) {
        centerOfMass = local;
        automaticCenterOfMass = false;
    }

    // World-space velocities. Setting them on a kinematic body does nothing; frozen axes stay zero.
    Vec3 velocity() const;
    Vec3 angularVelocity() const;
    void SetVelocity(const Vec3& v);
    void SetAngularVelocity(const Vec3& w);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre`: full strength at the centre, none at `radius`; the direction is
    // taken from the centre lowered by upwardsModifier, so a positive bias throws bodies upwards.
    void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    Vec3 worldCenterOfMass() const;
    bool IsSleeping() const;
    void WakeUp();
    // Frozen by the non-finite guard; it no longer moves.
    bool IsFrozenByGuard() const;

    // For engine code that drives the body directly (the active ragdoll's implicit PD torques).
    // Null while the body is not in a world. World-space inverse inertia: bulletBody()->getInvInertiaTensorWorld().
    btRigidBody* bulletBody() const;

private:
    friend class PhysicsWorld;
    physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace hb
