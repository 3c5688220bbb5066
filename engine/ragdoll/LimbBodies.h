#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/MuscleMath.h"

// The ragdoll's view of its limbs' Bullet bodies, shared by the files of ActiveRagdoll.
namespace hb::ragdoll {

inline Vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline muscle::Mat3 ToGlm(const btMatrix3x3& m) {
    muscle::Mat3 out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
    return out;
}

// A limb the drive may push: in a world and simulated.
inline btRigidBody* Dynamic(const Ref<Rigidbody>& rb) {
    Rigidbody* r = rb.Get();
    if (!r || !r->isActiveAndEnabled() || r->isKinematic) return nullptr;
    btRigidBody* b = r->bulletBody();
    return b && b->getInvMass() > 0.0f ? b : nullptr;
}

// A joint that still holds its limb: enabled, and not cut loose by freeing its linear axes.
inline bool Holds(const ConfigurableJoint* j) {
    if (!j || !j->isActiveAndEnabled()) return false;
    const auto free = ConfigurableJointMotion::Free;
    return !(j->xMotion == free && j->yMotion == free && j->zMotion == free);
}

inline muscle::Mat3 MaskedInverseInertia(const btRigidBody* b) {
    if (!b) return muscle::Mat3(0.0f);
    return muscle::MaskInverseInertia(ToGlm(b->getInvInertiaTensorWorld()), ToGlm(b->getAngularFactor()));
}

}  // namespace hb::ragdoll
