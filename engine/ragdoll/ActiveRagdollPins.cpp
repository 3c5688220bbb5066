#include "engine/ragdoll/ActiveRagdoll.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/LimbBodies.h"
#include "engine/ragdoll/MuscleMath.h"

// The pins that hold a standing body up and in place.
namespace hb {

using namespace ragdoll;

void ActiveRagdoll::ApplyPins(float dt) {
    if (!pinsEngaged_ || pinWeight <= 0.0f) return;
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        Runtime& rt = runtime_[i];
        const Muscle& m = muscles[i];
        if (rt.removed || m.pin <= 0.0f) continue;
        btRigidBody* body = Dynamic(m.rigidbody);
        if (!body || !m.target) continue;
        const Vec3 target = rt.bonePosition + rt.boneRotation * rt.limbInBonePosition;
        const Vec3 targetVelocity = rt.hasLastTarget ? (target - rt.lastTarget) / dt : Vec3(0.0f);
        rt.lastTarget = target;
        rt.hasLastTarget = true;
        const float mass = 1.0f / body->getInvMass();
        const Vec3 j = muscle::PinImpulse(mass, rt.limbPosition, ToGlm(body->getLinearVelocity()),
                                          target, targetVelocity, pinWeight * m.pin, ToGlm(body->getGravity()), dt);
        body->applyCentralImpulse(ToBt(j));
    }
}

// The skeleton rides along under the hips sideways, so the pins hold the height and the torso
// over the hips, not a place: a body landing at speed would skate metres on its soles. Its feet
// hold a standing body where it is: every limb's sliding is damped alike, so the drag does not
// bend the body (damping the pinned limbs alone set the head nodding).
void ActiveRagdoll::ApplyGroundHold(float dt) {
    if (!pinsEngaged_ || pinWeight <= 0.0f) return;
    const float keep = 1.0f / (1.0f + GroundHoldRate * pinWeight * dt);
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        if (runtime_[i].removed) continue;
        btRigidBody* body = Dynamic(muscles[i].rigidbody);
        if (!body) continue;
        const btVector3 v = body->getLinearVelocity();
        body->applyCentralImpulse(btVector3(v.x() * (keep - 1.0f), 0.0f, v.z() * (keep - 1.0f)) / body->getInvMass());
    }
}

}  // namespace hb
