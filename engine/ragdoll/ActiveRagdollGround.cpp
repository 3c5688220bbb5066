#include "engine/ragdoll/ActiveRagdoll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/LimbBodies.h"

// The ground under a standing body and the skeleton placed on it.
namespace hb {

using namespace ragdoll;

// The ground is the surface under the hips. Without one in reach it is where the body lay when
// it got up, and only a drop (off a ledge) lowers it: following the lowest limb up would lift a
// standing body into the air.
void ActiveRagdoll::FindGround() {
    const float lowest = LowestPoint();
    float surface = 0.0f;
    if (std::isfinite(lowest) && SurfaceBelowHips(lowest, surface)) groundHeight_ = surface;
    else if (std::isfinite(lowest) && (!groundKnown_ || lowest < groundHeight_)) groundHeight_ = lowest;
    groundKnown_ = true;
}

float ActiveRagdoll::LowestPoint() const {
    float lowest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        if (IsRemoved(i)) continue;
        const Rigidbody* rb = muscles[i].rigidbody.Get();
        const btRigidBody* b = rb ? rb->bulletBody() : nullptr;
        if (!b) continue;
        btVector3 lo, hi;
        b->getAabb(lo, hi);
        lowest = std::min(lowest, lo.y());
    }
    return lowest;
}

// A landing body sinks its limbs into the ground for a step or two, and a standing one rests a
// few centimetres into it: the lowest limb reads low, and the pins would hold the body that much
// short of standing. The surface straight under the hips (the character's own layer left out)
// is the ground, unless it lies well below the lowest limb (the body stands on something of its
// own layer).
bool ActiveRagdoll::SurfaceBelowHips(float lowest, float& surface) const {
    const Rigidbody* hips = muscles.empty() || IsRemoved(0) ? nullptr : muscles[0].rigidbody.Get();
    btDiscreteDynamicsWorld* bullet = world_ ? world_->bulletWorld() : nullptr;
    if (!hips || !bullet) return false;
    // Straight on Bullet: the world is synced for this step already, and the engine's query would
    // sync it again for every standing body.
    struct Solid final : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object && (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
            // Only the world's fixed and moved parts: a loose body under the hips (the hero's own
            // sword hanging from his hand) would lift the stance onto itself and launch him.
            if (object && !object->isStaticOrKinematicObject()) return false;
            return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
        }
    };
    const Vec3 from = hips->transform().position();
    const btVector3 a = ToBt(from), b = ToBt(from - Vec3(0, from.y - lowest + GroundSearchDepth, 0));
    Solid ray(a, b);
    ray.m_collisionFilterMask = static_cast<int>(~(1u << static_cast<uint32_t>(hips->gameObject().layer & 31)));
    bullet->rayTest(a, b, ray);
    if (!ray.hasHit()) return false;
    surface = ray.m_hitPointWorld.y();
    return true;
}

// The skeleton's root marks the ground under the character. Standing, it sits on the ground
// below the hips, upright as built, so the pins lift the torso to its standing height; otherwise
// it just rides along under the hips (only the muscles' relative rotations matter then).
void ActiveRagdoll::PlaceTargets(bool alignOnHips) {
    GameObject* root = targetRoot.Get();
    if (!root || muscles.empty() || IsRemoved(0)) return;
    Rigidbody* hips = muscles[0].rigidbody.Get();
    GameObject* hipsBone = muscles[0].target.Get();
    if (!hips || !hipsBone) return;
    Transform& rootTr = root->transform();
    const Quat rootRot = rootTr.rotation();
    const Vec3 relPos = glm::inverse(rootRot) * (hipsBone->transform().position() - rootTr.position());
    const Quat relRot = glm::inverse(rootRot) * hipsBone->transform().rotation();
    const Vec3 hipsPos = hips->transform().position();
    if (alignOnHips) {
        const Runtime& rt = runtime_[0];
        const Quat boneRot = hips->transform().rotation() * glm::inverse(rt.limbInBone);
        const Vec3 bonePos = hipsPos - boneRot * rt.limbInBonePosition;
        const Quat newRootRot = glm::normalize(boneRot * glm::inverse(relRot));
        rootTr.SetPositionAndRotation(bonePos - newRootRot * relPos, newRootRot);
        return;
    }
    const Vec3 offset = rootRestRotation_ * relPos;
    Vec3 pos = hipsPos - offset;
    if (pinsEngaged_) pos.y = groundHeight_;
    // Once a body getting up has come (nearly) to rest, its stance stays where it is: a skeleton
    // that kept following the hips would let any lean or push walk the standing body away.
    if (!pinsEngaged_) standAnchored_ = false;
    if (pinsEngaged_ && !standAnchored_) {
        const Vec3 v = hips->velocity();
        if (std::sqrt(v.x * v.x + v.z * v.z) < StandAnchorSpeed) {
            standAnchored_ = true;
            standAnchor_ = pos;
        }
    }
    if (standAnchored_) {
        pos.x = standAnchor_.x;
        pos.z = standAnchor_.z;
    }
    rootTr.SetPositionAndRotation(pos, rootRestRotation_);
}

}  // namespace hb
