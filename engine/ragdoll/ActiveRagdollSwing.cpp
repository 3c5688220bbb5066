#include "engine/ragdoll/ActiveRagdoll.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/LimbBodies.h"
#include "engine/ragdoll/MuscleMath.h"
#include "engine/ragdoll/TargetTracker.h"

// A body hanging from a held anchor: its swing damped, its limbs in the air.
namespace hb {

using namespace ragdoll;

bool ActiveRagdoll::CarriedBySwingAnchor() const {
    const Rigidbody* anchor = swingAnchor.Get();
    const TargetTracker* holder = anchor ? anchor->GetComponent<TargetTracker>() : nullptr;
    return holder && holder->tracking && holder->isActiveAndEnabled();
}

void ActiveRagdoll::ApplySwingDamping(float dt) {
    // Only a body hanging from a held sword swings: a standing body or one whose sword was let
    // go (a gram dragged along the ground, its velocity all jitter) is not dragged.
    Rigidbody* anchor = swingAnchor.Get();
    const TargetTracker* holder = anchor ? anchor->GetComponent<TargetTracker>() : nullptr;
    const bool held = !holder || (holder->tracking && holder->isActiveAndEnabled());
    if (!anchor || swingDamping <= 0.0f || !anchor->bulletBody() || pinsEngaged_ || !held) {
        hasAnchorPosition_ = false;
        return;
    }
    // The anchor's actual motion over the last step: a held sword's body velocity carries the
    // corrections that keep it on its path, which would shake the limbs.
    const Vec3 anchorPos = anchor->transform().position();
    // A sword put back somewhere else did not swing there.
    if (hasAnchorPosition_ && glm::length(anchorPos - lastAnchorPosition_) > TeleportDistance) hasAnchorPosition_ = false;
    const Vec3 reference = hasAnchorPosition_ ? (anchorPos - lastAnchorPosition_) / dt : Vec3(0.0f);
    lastAnchorPosition_ = anchorPos;
    if (!hasAnchorPosition_) {
        hasAnchorPosition_ = true;
        return;
    }
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        if (runtime_[i].removed) continue;
        btRigidBody* body = Dynamic(muscles[i].rigidbody);
        if (!body) continue;
        const Vec3 v = ToGlm(body->getLinearVelocity());
        Vec3 dv = muscle::DragTowards(v, reference, swingDamping, dt) - v;
        if (airDrag > 0.0f) dv += muscle::DragTowards(v, Vec3(0.0f, v.y, 0.0f), airDrag, dt) - v;
        body->applyCentralImpulse(ToBt(dv / body->getInvMass()));
    }
}

}  // namespace hb
