#include "engine/ragdoll/ActiveRagdoll.h"

#include <algorithm>
#include <chrono>

#include <btBulletDynamicsCommon.h>

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/MuscleMath.h"
#include "engine/ragdoll/TargetTracker.h"

namespace hb {

HB_ENUM(RagdollMode, "Active", "Kinematic");
HB_ENUM(RagdollState, "Alive", "Dead");
HB_ENUM(MuscleRemoveMode, "Numb", "Sever", "Explode");
HB_STRUCT(Muscle, [](auto& f) {
    f.Field("rigidbody", &Muscle::rigidbody);
    f.Field("joint", &Muscle::joint);
    f.Field("target", &Muscle::target);
    f.Field("strength", &Muscle::strength);
    f.Field("pin", &Muscle::pin);
});
HB_COMPONENT(ActiveRagdoll, "ActiveRagdoll", [](auto& f) {
    f.Field("muscles", &ActiveRagdoll::muscles);
    f.Field("targetRoot", &ActiveRagdoll::targetRoot);
    f.Field("animator", &ActiveRagdoll::animator);
    f.Field("muscleWeight", &ActiveRagdoll::muscleWeight);
    f.Field("pinWeight", &ActiveRagdoll::pinWeight);
    f.Field("muscleSpring", &ActiveRagdoll::muscleSpring, Between(0, 1e6));
    f.Field("muscleDamper", &ActiveRagdoll::muscleDamper, Between(0, 1e6));
    f.Field("mode", &ActiveRagdoll::mode);
    f.Field("state", &ActiveRagdoll::state);
    f.Field("swingAnchor", &ActiveRagdoll::swingAnchor);
    f.Field("swingDamping", &ActiveRagdoll::swingDamping);
    f.Field("airDrag", &ActiveRagdoll::airDrag);
    f.Field("gravityCompensation", &ActiveRagdoll::gravityCompensation);
    f.Field("heldBodies", &ActiveRagdoll::heldBodies);
    f.Field("startInPose", &ActiveRagdoll::startInPose);
});

namespace {

double updateSeconds = 0.0;
const Statics::Registration reset{[] { updateSeconds = 0.0; }};

Vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
muscle::Mat3 ToGlm(const btMatrix3x3& m) {
    muscle::Mat3 out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
    return out;
}

// A limb the drive may push: in a world and simulated.
btRigidBody* Dynamic(const Ref<Rigidbody>& rb) {
    Rigidbody* r = rb.Get();
    if (!r || !r->isActiveAndEnabled() || r->isKinematic) return nullptr;
    btRigidBody* b = r->bulletBody();
    return b && b->getInvMass() > 0.0f ? b : nullptr;
}

// A joint that still holds its limb: enabled, and not cut loose by freeing its linear axes.
bool Holds(const ConfigurableJoint* j) {
    if (!j || !j->isActiveAndEnabled()) return false;
    const auto free = ConfigurableJointMotion::Free;
    return !(j->xMotion == free && j->yMotion == free && j->zMotion == free);
}

muscle::Mat3 MaskedInverseInertia(const btRigidBody* b) {
    if (!b) return muscle::Mat3(0.0f);
    return muscle::MaskInverseInertia(ToGlm(b->getInvInertiaTensorWorld()), ToGlm(b->getAngularFactor()));
}

}  // namespace

double ActiveRagdoll::UpdateSeconds() { return updateSeconds; }
void ActiveRagdoll::ResetUpdateSeconds() { updateSeconds = 0.0; }

void ActiveRagdoll::OnCreate() {
    if (!muscles.empty()) Prepare();
}

void ActiveRagdoll::OnEnable() { Register(); }
void ActiveRagdoll::OnDisable() { Unregister(); }
void ActiveRagdoll::OnBecameInert() { Unregister(); }

void ActiveRagdoll::Register() {
    if (callbackId_ != 0) return;
    world_ = PhysicsWorld::Current();
    if (!world_) return;  // OnPhysicsStep tries again
    callbackId_ = world_->AddPreStepCallback([this](float dt) { Step(dt); });
}

void ActiveRagdoll::Unregister() {
    if (callbackId_ != 0 && world_ && PhysicsWorld::Current() == world_) world_->RemovePreStepCallback(callbackId_);
    callbackId_ = 0;
    world_ = nullptr;
}

// Records how each limb sits on its bone in the rest pose the character was built in, and which
// muscle is each one's parent (through the joint's connected body).
// A limb swung at 10 m/s moves 20 cm a step: more than it takes to pass through a thin wall.
void ActiveRagdoll::EnableSweptCollision() {
    for (const Muscle& m : muscles) {
        const Rigidbody* rb = m.rigidbody.Get();
        btRigidBody* b = rb ? rb->bulletBody() : nullptr;
        if (!b || b->getCcdMotionThreshold() > 0.0f) continue;
        b->setCcdMotionThreshold(SweptRadius);
        b->setCcdSweptSphereRadius(SweptRadius);
    }
}

void ActiveRagdoll::Prepare() {
    prepared_ = true;
    runtime_.assign(muscles.size(), Runtime{});
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        Runtime& rt = runtime_[i];
        const Muscle& m = muscles[i];
        if (ConfigurableJoint* j = m.joint.Get()) {
            rt.parent = FindMuscle(j->connectedBody.Get());
            if (rt.parent >= static_cast<int>(i)) {
                Log::Warning("ActiveRagdoll on " + gameObject().name + ": muscle " + std::to_string(i) +
                             " comes before its parent; it is left out");
                rt.parent = -1;
                rt.removed = true;
            }
        }
        Rigidbody* rb = m.rigidbody.Get();
        GameObject* bone = m.target.Get();
        if (!rb || !bone) {
            Log::Warning("ActiveRagdoll on " + gameObject().name + ": muscle " + std::to_string(i) +
                         " lacks its body or its target; it is left out");
            rt.removed = true;
            continue;
        }
        const Quat boneRot = bone->transform().rotation();
        rt.limbInBone = glm::inverse(boneRot) * rb->transform().rotation();
        rt.limbInBonePosition = glm::inverse(boneRot) * (rb->transform().position() - bone->transform().position());
    }
    if (GameObject* root = targetRoot.Get()) rootRestRotation_ = root->transform().rotation();
    lastMuscleWeight_ = muscleWeight;
}

int ActiveRagdoll::FindMuscle(const ConfigurableJoint* joint) const {
    if (!joint) return -1;
    for (std::size_t i = 0; i < muscles.size(); ++i)
        if (muscles[i].joint.Get() == joint) return static_cast<int>(i);
    return -1;
}

int ActiveRagdoll::FindMuscle(const Rigidbody* body) const {
    if (!body) return -1;
    for (std::size_t i = 0; i < muscles.size(); ++i)
        if (muscles[i].rigidbody.Get() == body) return static_cast<int>(i);
    return -1;
}

bool ActiveRagdoll::TargetPose(std::size_t i, Vec3& position, Quat& rotation) const {
    if (i >= muscles.size() || i >= runtime_.size()) return false;
    const GameObject* bone = muscles[i].target.Get();
    if (!bone) return false;
    const Quat boneRot = bone->transform().rotation();
    rotation = boneRot * runtime_[i].limbInBone;
    position = bone->transform().position() + boneRot * runtime_[i].limbInBonePosition;
    return true;
}

void ActiveRagdoll::Kill() {
    state = RagdollState::Dead;
    pinsEngaged_ = false;
}

void ActiveRagdoll::Resurrect() {
    state = RagdollState::Alive;
    if (!pinsEngaged_) standAnchored_ = false;
    pinsEngaged_ = true;
    lastMuscleWeight_ = muscleWeight;
    for (Runtime& rt : runtime_) rt.hasLastTarget = false;
    groundKnown_ = false;
    for (const Muscle& m : muscles)
        if (Rigidbody* rb = m.rigidbody.Get()) rb->WakeUp();
}

void ActiveRagdoll::SetAlive() { state = RagdollState::Alive; }

void ActiveRagdoll::RemoveMuscleRecursive(ConfigurableJoint* joint, const MuscleRemoveOptions& options) {
    if (!prepared_) Prepare();
    const int first = FindMuscle(joint);
    if (first < 0) return;
    // Parents come before children, so one pass marks the whole subtree.
    for (std::size_t i = static_cast<std::size_t>(first); i < muscles.size(); ++i) {
        Runtime& rt = runtime_[i];
        const bool inSubtree = static_cast<int>(i) == first || (rt.parent >= 0 && runtime_[rt.parent].removed &&
                                                                 rt.parent >= first);
        if (inSubtree) rt.removed = true;
    }
    if (options.mode == MuscleRemoveMode::Numb) return;
    joint->SetEnabled(false);
    if (options.mode == MuscleRemoveMode::Explode) {
        Rigidbody* rb = muscles[first].rigidbody.Get();
        const int parent = runtime_[first].parent;
        Rigidbody* prb = parent >= 0 ? muscles[parent].rigidbody.Get() : nullptr;
        if (rb && prb) {
            const Vec3 away = rb->transform().position() - prb->transform().position();
            const float len = glm::length(away);
            if (len > 1e-4f) rb->AddForce(away / len * 2.0f, ForceMode::VelocityChange);
        }
    }
}

void ActiveRagdoll::OnPhysicsStep() {
    Register();
    if (!prepared_ && !muscles.empty()) Prepare();
    const bool kinematic = mode == RagdollMode::Kinematic;
    if (kinematic != kinematicApplied_) SetKinematic(kinematic);
    if (kinematic) FollowPoseKinematically();
    else if (startInPose && !startPoseTaken_ && prepared_) TakeStartPose();
}

// Before the world syncs for the step, so Bullet takes the new poses as where the bodies are.
void ActiveRagdoll::TakeStartPose() {
    startPoseTaken_ = true;
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        Rigidbody* rb = IsRemoved(i) ? nullptr : muscles[i].rigidbody.Get();
        Vec3 p;
        Quat q;
        if (!rb || !TargetPose(i, p, q)) continue;
        rb->transform().SetPositionAndRotation(p, q);
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    hasHipsPosition_ = false;  // laid there, not thrown
}

void ActiveRagdoll::LateUpdate() {
    if (mode != RagdollMode::Kinematic || !kinematicApplied_) return;
    if (Animator* a = animator.Get()) a->Evaluate();
    FollowPoseKinematically();
}

void ActiveRagdoll::SetKinematic(bool kinematic) {
    kinematicApplied_ = kinematic;
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        if (IsRemoved(i)) continue;
        if (Rigidbody* rb = muscles[i].rigidbody.Get()) {
            if (!kinematic && rb->isKinematic) {
                rb->isKinematic = false;
                rb->SetVelocity(Vec3(0.0f));
                rb->SetAngularVelocity(Vec3(0.0f));
            }
            rb->isKinematic = kinematic;
        }
    }
}

// Kinematic: the skeleton is laid over the hips wherever they are, every other limb takes its
// bone's pose exactly.
void ActiveRagdoll::FollowPoseKinematically() {
    if (!prepared_) return;
    PlaceTargets(true);
    for (std::size_t i = 1; i < muscles.size(); ++i) {
        if (IsRemoved(i)) continue;
        Rigidbody* rb = muscles[i].rigidbody.Get();
        Vec3 p;
        Quat q;
        if (rb && TargetPose(i, p, q)) rb->transform().SetPositionAndRotation(p, q);
    }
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

void ActiveRagdoll::Step(float dt) {
    if (muscles.empty() || !(dt > 0.0f)) return;
    const auto start = std::chrono::steady_clock::now();
    if (!prepared_) Prepare();
    EnableSweptCollision();
    ForgetTargetsIfTeleported(dt);
    muscleWeight = std::clamp(muscleWeight, 0.0f, 1.0f);
    pinWeight = std::clamp(pinWeight, 0.0f, 1.0f);
    if (muscleWeight < lastMuscleWeight_ - 1e-6f) pinsEngaged_ = false;  // going limp lets go
    if (pinsEngaged_ && CarriedBySwingAnchor()) pinsEngaged_ = false;   // a carried body hangs
    lastMuscleWeight_ = muscleWeight;
    if (mode == RagdollMode::Active && state == RagdollState::Alive && kinematicApplied_ == false) {
        KeepAwakeWhileAnimated();
        if (Asleep()) {
            updateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return;  // Bullet zeroes a sleeping body's velocity each step: nothing to drive
        }
        if (pinsEngaged_) {
            // The ground is the surface under the hips. Without one in reach it is where the
            // body lay when it got up, and only a drop (off a ledge) lowers it: following the
            // lowest limb up would lift a standing body into the air.
            const float lowest = LowestPoint();
            float surface = 0.0f;
            if (std::isfinite(lowest) && SurfaceBelowHips(lowest, surface)) groundHeight_ = surface;
            else if (std::isfinite(lowest) && (!groundKnown_ || lowest < groundHeight_)) groundHeight_ = lowest;
            groundKnown_ = true;
        }
        PlaceTargets(false);
        CachePoses();
        ApplyMuscles(dt);
        ApplyGravityCompensation(dt);
        ApplyPins(dt);
        ApplyGroundHold(dt);
        ApplySwingDamping(dt);
    }
    updateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A body put somewhere else whole (a level restarted under it) keeps its pins and muscles, but
// nothing it aimed at before: the stance, the ground and the last pin targets belong to the old
// place, and holding on to them would drag the body back there.
void ActiveRagdoll::ForgetTargetsIfTeleported(float dt) {
    const Rigidbody* hips = muscles.empty() || IsRemoved(0) ? nullptr : muscles[0].rigidbody.Get();
    if (!hips || !hips->bulletBody()) {
        hasHipsPosition_ = false;
        return;
    }
    const Vec3 at = hips->transform().position();
    if (hasHipsPosition_ && glm::length(at - lastHipsPosition_ - hips->velocity() * dt) > TeleportDistance)
        ForgetTargets();
    lastHipsPosition_ = at;
    hasHipsPosition_ = true;
}

void ActiveRagdoll::ForgetTargets() {
    standAnchored_ = false;
    groundKnown_ = false;
    hasAnchorPosition_ = false;
    for (Runtime& rt : runtime_) rt.hasLastTarget = false;
}

void ActiveRagdoll::CachePoses() {
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        Runtime& rt = runtime_[i];
        if (rt.removed) continue;
        if (const GameObject* bone = muscles[i].target.Get()) {
            rt.boneRotation = bone->transform().rotation();
            rt.bonePosition = bone->transform().position();
        }
        if (const Rigidbody* rb = muscles[i].rigidbody.Get()) {
            rt.limbRotation = rb->transform().rotation();
            rt.limbPosition = rb->transform().position();
        }
    }
}

void ActiveRagdoll::ApplyMuscles(float dt) {
    if (muscleWeight <= 0.0f) return;
    for (std::size_t i = 1; i < muscles.size(); ++i) {
        const Runtime& rt = runtime_[i];
        if (rt.removed || rt.parent < 0) continue;
        const Muscle& m = muscles[i];
        const Muscle& pm = muscles[rt.parent];
        const ConfigurableJoint* joint = m.joint.Get();
        if (!joint || !joint->isActiveAndEnabled()) continue;
        btRigidBody* child = Dynamic(m.rigidbody);
        btRigidBody* parent = Dynamic(pm.rigidbody);
        if (!child && !parent) continue;
        if (!m.target || !pm.target) continue;
        const Runtime& prt = runtime_[rt.parent];
        const Quat relTarget = glm::inverse(prt.boneRotation) * rt.boneRotation;
        const Quat desired = prt.limbRotation * glm::inverse(prt.limbInBone) * relTarget * rt.limbInBone;
        const Vec3 error = muscle::RotationError(rt.limbRotation, desired);

        const Vec3 wc = child ? ToGlm(child->getAngularVelocity()) : Vec3(0.0f);
        const Vec3 wp = parent ? ToGlm(parent->getAngularVelocity()) : Vec3(0.0f);
        const Vec3 rel = wc - wp;
        const muscle::Gains g = muscle::MuscleGains(muscleSpring, muscleDamper, muscleWeight, m.strength);
        const Vec3 dw = muscle::ImplicitPdVelocity(rel, error, g, dt) - rel;
        const Vec3 j = muscle::RelativeAngularImpulse(MaskedInverseInertia(child), MaskedInverseInertia(parent), dw);
        if (child) child->applyTorqueImpulse(ToBt(j));
        if (parent) parent->applyTorqueImpulse(ToBt(-j));
    }
}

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

// A sleeping body ignores its muscles and pins: a standing body playing a clip would freeze
// once its motion got slow enough for Bullet. A still pose may sleep (a hit wakes it).
void ActiveRagdoll::KeepAwakeWhileAnimated() {
    const Animator* a = animator.Get();
    if (!a || !a->isActiveAndEnabled()) return;
    for (std::size_t i = 0; i < muscles.size(); ++i)
        if (btRigidBody* body = runtime_[i].removed ? nullptr : Dynamic(muscles[i].rigidbody)) body->activate();
}

bool ActiveRagdoll::Asleep() const {
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        const Rigidbody* rb = runtime_[i].removed ? nullptr : muscles[i].rigidbody.Get();
        const btRigidBody* b = rb ? rb->bulletBody() : nullptr;
        if (b && b->isActive()) return false;
    }
    return true;
}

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
