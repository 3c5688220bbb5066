/*
 * Gives game code the working side of a rigid body: reading and setting velocities, pushing it,
 * waking it. Calls reach Bullet through bulletBody(), which has the world prepare the body first;
 * with no body the getters return zero and the setters do nothing. The setters and pushes share
 * one path: leave on a kinematic body, refuse non-finite input, hand the value to Bullet, then
 * wake the body. AddExplosionForce works out one push and sends it down that path through
 * AddForce.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

HB_COMPONENT(Rigidbody, "Rigidbody", [](auto& f) {
    f.Field("mass", &Rigidbody::mass, Above(0));
    f.Field("drag", &Rigidbody::drag, AtLeast(0));
    f.Field("angularDrag", &Rigidbody::angularDrag, AtLeast(0));
    f.Field("useGravity", &Rigidbody::useGravity);
    f.Field("isKinematic", &Rigidbody::isKinematic);
    f.Field("constraints", &Rigidbody::constraints);
    f.Field("centerOfMass", &Rigidbody::centerOfMass);
    f.Field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass);
    f.Field("restSpeed", &Rigidbody::restSpeed, AtLeast(0));
    f.Field("restAngularSpeed", &Rigidbody::restAngularSpeed, AtLeast(0));
});

void Rigidbody::OnLoaded(FieldReader& r) {
    // The negated comparisons here and below are also true for NaN, which a plain mass <= 0 would
    // let through.
    if (!(mass > 0.0f) || !std::isfinite(mass)) r.Error("Rigidbody mass must be a positive number");
    if (!(drag >= 0.0f) || !(angularDrag >= 0.0f)) r.Error("Rigidbody drag and angularDrag must not be negative");
    if (constraints & ~RigidbodyConstraints::FreezeAll)
        r.Error("Rigidbody constraints holds unknown bits (freeze position x, y, z = 2, 4, 8; rotation 16, 32, 64)");
}

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Relies on the x, y and z bits being consecutive. With firstBit FreezePositionX (2) and
// constraints 4, i = 1 tests 2 << 1 = 4, so (1, 2, 3) becomes (1, 0, 3).
Vec3 ZeroFrozen(Vec3 v, uint32_t constraints, uint32_t firstBit) {
    for (int i = 0; i < 3; ++i)
        if (constraints & (firstBit << i)) v[i] = 0.0f;
    return v;
}
}  // namespace

btRigidBody* Rigidbody::bulletBody() const {
    if (!slot_) return nullptr;
    world()->Prepare(const_cast<Rigidbody&>(*this));
    // slot_ is read again after Prepare rather than carried across the call.
    return slot_ ? slot_->body.get() : nullptr;
}

bool Rigidbody::IsFrozenByGuard() const { return slot_ && slot_->frozen; }

Vec3 Rigidbody::velocity() const {
    const btRigidBody* b = bulletBody();
    return b ? ToGlm(b->getLinearVelocity()) : Vec3(0.0f);
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = bulletBody();
    return b ? ToGlm(b->getAngularVelocity()) : Vec3(0.0f);
}

namespace {
// Non-finite input would spread through the solver: refuse it and say so once per body.
bool Refuse(const Rigidbody& rb, const char* what, bool& warned) {
    // The flag belongs to the slot, not to the kind of input: after a refused velocity, a refused
    // force on the same body stays silent while it is set.
    if (!warned) {
        warned = true;
        Log::Warning(std::string("physics: non-finite ") + what + " given to the body of '" + rb.gameObject().name +
                     "' was ignored");
    }
    return true;
}
}  // namespace

void Rigidbody::SetVelocity(const Vec3& v) {
    btRigidBody* b = bulletBody();
    // Both tests count. The field may have been changed since Bullet was last told, and a body
    // frozen by the guard is kinematic in Bullet while the field is still false.
    if (!b || isKinematic || b->isKinematicObject()) return;
    if (!Finite(v)) {
        Refuse(*this, "velocity", slot_->warned);
        return;
    }
    // Bullet applies its linear factor to forces and impulses but not to a velocity set directly,
    // so frozen axes are zeroed here.
    b->setLinearVelocity(ToBt(ZeroFrozen(v, constraints, RigidbodyConstraints::FreezePositionX)));
    // Setting a velocity does not wake a sleeping Bullet body, so without this the new value would
    // have no effect until something else woke it.
    b->activate(true);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    btRigidBody* b = bulletBody();
    if (!b || isKinematic || b->isKinematicObject()) return;
    if (!Finite(w)) {
        Refuse(*this, "angular velocity", slot_->warned);
        return;
    }
    b->setAngularVelocity(ToBt(ZeroFrozen(w, constraints, RigidbodyConstraints::FreezeRotationX)));
    b->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    btRigidBody* b = bulletBody();
    if (!b || isKinematic || b->isKinematicObject()) return;
    if (!Finite(force)) {
        Refuse(*this, "force", slot_->warned);
        return;
    }
    const btVector3 f = ToBt(force);
    // Taken from Bullet's inverse mass, so that it cancels the one Bullet multiplies by. For 2 kg,
    // an Acceleration of 3 is applied as a force of 6, and Bullet's 6 * 0.5 gives 3 again.
    const btScalar m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        case ForceMode::Acceleration: b->applyCentralForce(f * m); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->applyCentralImpulse(f * m); break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody* b = bulletBody();
    if (!b || isKinematic || b->isKinematicObject()) return;
    if (!Finite(force) || !Finite(worldPoint)) {
        Refuse(*this, "force", slot_->warned);
        return;
    }
    // Bullet wants the lever arm from the centre of mass in world axes, not the world point
    // itself.
    const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    // Scaling by mass makes the resulting spin independent of mass too, since ApplyBodyParams
    // gives Bullet an inertia proportional to mass.
    const btScalar m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force: b->applyForce(ToBt(force), rel); break;
        case ForceMode::Acceleration: b->applyForce(ToBt(force) * m, rel); break;
        case ForceMode::Impulse: b->applyImpulse(ToBt(force), rel); break;
        case ForceMode::VelocityChange: b->applyImpulse(ToBt(force) * m, rel); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* b = bulletBody();
    if (!b || isKinematic || b->isKinematicObject()) return;
    if (!Finite(torque)) {
        Refuse(*this, "torque", slot_->warned);
        return;
    }
    const btVector3 t = ToBt(torque);
    // For turning, inertia plays the part that mass plays in AddForce: multiplying by it cancels
    // the inverse inertia Bullet applies, so the two mass-independent modes give the requested
    // angular change.
    const btMatrix3x3 inertia = b->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: b->applyTorque(inertia * t); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->applyTorqueImpulse(inertia * t); break;
    }
    b->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier, ForceMode mode) {
    if (!(radius > 0.0f) || !std::isfinite(force) || !Finite(centre) || !std::isfinite(upwardsModifier)) return;
    const Vec3 com = worldCenterOfMass();
    const float dist = glm::length(com - centre);
    // Beyond the radius the falloff below would turn negative and pull the body inwards.
    if (dist >= radius) return;
    const Vec3 from = centre - Vec3(0.0f, upwardsModifier, 0.0f);
    Vec3 dir = com - from;
    const float len = glm::length(dir);
    // With the centre of mass on the lowered centre there is no direction to normalise, so the
    // push goes straight up.
    dir = len > 1e-6f ? dir / len : Vec3(0.0f, 1.0f, 0.0f);
    // Linear falloff by distance from the real centre, not the lowered one: force 100 and radius
    // 10 at distance 4 push with 100 * (1 - 0.4) = 60.
    AddForce(dir * (force * (1.0f - dist / radius)), mode);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (const btRigidBody* b = bulletBody()) return ToGlm(b->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* b = bulletBody();
    // A body that is not in Bullet counts as awake, and so does a kinematic one, whose
    // deactivation is disabled.
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = bulletBody()) b->activate(true);
}

}  // namespace hb
