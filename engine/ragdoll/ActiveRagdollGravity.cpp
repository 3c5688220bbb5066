#include "engine/ragdoll/ActiveRagdoll.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/LimbBodies.h"

// Each muscle carries the weight of the limbs below it.
namespace hb {

using namespace ragdoll;

// The static torque each joint needs to hold the limbs below it against gravity, applied to the
// limb and opposite to its parent: the weights' moment about the joint's anchor, reversed. Weight
// a pin already carries is left out, or a pinned head would be held up twice.
void ActiveRagdoll::ApplyGravityCompensation(float dt) {
    if (!gravityCompensation || muscleWeight <= 0.0f) return;
    const float pinScale = pinsEngaged_ ? pinWeight : 0.0f;
    for (Runtime& rt : runtime_) {
        rt.chainWeight = Vec3(0.0f);
        rt.chainMoment = Vec3(0.0f);
    }
    for (const Ref<Rigidbody>& held : heldBodies) {
        btRigidBody* body = Dynamic(held);
        const ConfigurableJoint* joint = body ? held->GetComponent<ConfigurableJoint>() : nullptr;
        if (!Holds(joint)) continue;  // let go
        const int limb = FindMuscle(joint->connectedBody.Get());
        if (limb < 0 || runtime_[limb].removed) continue;
        const Vec3 weight = ToGlm(body->getGravity()) / body->getInvMass();
        runtime_[limb].chainWeight += weight;
        runtime_[limb].chainMoment += glm::cross(ToGlm(body->getCenterOfMassPosition()), weight);
    }
    // Children come after their parents: walking backwards, each chain is complete when reached.
    for (std::size_t i = muscles.size(); i-- > 0;) {
        Runtime& rt = runtime_[i];
        if (rt.removed) continue;
        const Muscle& m = muscles[i];
        btRigidBody* body = Dynamic(m.rigidbody);
        if (body) {
            const float left = 1.0f - std::clamp(pinScale * m.pin, 0.0f, 1.0f);
            const Vec3 weight = ToGlm(body->getGravity()) * (left / body->getInvMass());
            rt.chainWeight += weight;
            rt.chainMoment += glm::cross(ToGlm(body->getCenterOfMassPosition()), weight);
        }
        if (rt.parent < 0) continue;
        const ConfigurableJoint* joint = m.joint.Get();
        if (!Holds(joint)) continue;  // a chain cut loose weighs on nothing
        if (!rt.anchorKnown) {
            const btGeneric6DofSpring2Constraint* c = joint->bulletConstraint();
            if (!c) continue;
            rt.anchorInBody = ToGlm(c->getFrameOffsetA().getOrigin());
            rt.anchorKnown = true;
        }
        if (body && m.strength > 0.0f) {
            const Vec3 anchor = ToGlm(body->getCenterOfMassTransform() * ToBt(rt.anchorInBody));
            const Vec3 hold = glm::cross(anchor, rt.chainWeight) - rt.chainMoment;
            const Vec3 j = hold * (muscleWeight * dt);
            body->applyTorqueImpulse(ToBt(j));
            if (btRigidBody* parent = Dynamic(muscles[rt.parent].rigidbody)) parent->applyTorqueImpulse(ToBt(-j));
        }
        runtime_[rt.parent].chainWeight += rt.chainWeight;
        runtime_[rt.parent].chainMoment += rt.chainMoment;
    }
}

}  // namespace hb
