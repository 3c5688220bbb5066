/*
 * Drives a character's jointed limbs towards an animated skeleton by applying impulses around each
 * world step. Prepare records how each limb sits on its bone and which muscle is its parent, and
 * the other methods rely on that table. OnPhysicsStep registers the world callbacks and handles
 * mode changes and the start pose; the pre-step callback then runs Step, which updates the pins,
 * places the skeleton, caches poses and applies the muscles and other forces, and the post-step
 * callback runs Project. In kinematic mode the limbs are set on their bones directly. Parents must
 * precede children in the muscle list.
 */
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
#include "engine/ragdoll/LimbBodies.h"
#include "engine/ragdoll/MuscleMath.h"

namespace hb {

// The strings stand in the same order as the enumerators in the header; keep the two in step when
// adding or moving one.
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
// The two weights have no range here; Step clamps them to 0..1 before it uses them.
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
    f.Field("projectJoints", &ActiveRagdoll::projectJoints);
    f.Field("jointSlack", &ActiveRagdoll::jointSlack, AtLeast(0));
    f.Field("contactSlack", &ActiveRagdoll::contactSlack, AtLeast(0));
    f.Field("maxPushOut", &ActiveRagdoll::maxPushOut, AtLeast(0));
    f.Field("heldProjectionMass", &ActiveRagdoll::heldProjectionMass, AtLeast(0));
});

namespace {

using namespace ragdoll;

// One total for all ragdolls, fed by both the pre-step and the post-step callback while counting
// is on. The registration below puts both values back to their defaults on a statics reset.
double updateSeconds = 0.0;
bool countSeconds = false;
const Statics::Registration reset{[] {
    updateSeconds = 0.0;
    countSeconds = false;
}};

}  // namespace

double ActiveRagdoll::UpdateSeconds() { return updateSeconds; }
void ActiveRagdoll::ResetUpdateSeconds() { updateSeconds = 0.0; }
void ActiveRagdoll::CountUpdateSeconds(bool on) { countSeconds = on; }

// A ragdoll created without muscles is not prepared here; OnPhysicsStep, Step or
// RemoveMuscleRecursive does it once it is needed.
void ActiveRagdoll::OnCreate() {
    if (!muscles.empty()) Prepare();
}

void ActiveRagdoll::OnEnable() { Register(); }
void ActiveRagdoll::OnDisable() { Unregister(); }
void ActiveRagdoll::OnBecameInert() { Unregister(); }

void ActiveRagdoll::Register() {
    // An id of 0 means not registered, so calling this every physics step adds the callbacks only
    // once.
    if (callbackId_ != 0) return;
    world_ = PhysicsWorld::Current();
    if (!world_) return;  // OnPhysicsStep tries again
    // Both callbacks capture this object, so Unregister has to take them out before it goes away.
    callbackId_ = world_->AddPreStepCallback([this](float dt) {
        if (!countSeconds) return Step(dt);
        const auto start = std::chrono::steady_clock::now();
        Step(dt);
        updateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    postStepId_ = world_->AddPostStepCallback([this](float dt) {
        if (!countSeconds) return Project(dt);
        const auto start = std::chrono::steady_clock::now();
        Project(dt);
        updateSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
}

void ActiveRagdoll::Unregister() {
    // The stored world is touched only if it is still the current one. Otherwise just the ids and
    // the pointer are cleared, which lets Register start afresh in the next world.
    if (callbackId_ != 0 && world_ && PhysicsWorld::Current() == world_) {
        world_->RemovePreStepCallback(callbackId_);
        world_->RemovePostStepCallback(postStepId_);
    }
    callbackId_ = 0;
    postStepId_ = 0;
    world_ = nullptr;
}

// A limb swung at 10 m/s moves 20 cm a step: more than it takes to pass through a thin wall.
void ActiveRagdoll::EnableSweptCollision() {
    for (const Muscle& m : muscles) {
        const Rigidbody* rb = m.rigidbody.Get();
        btRigidBody* b = rb ? rb->bulletBody() : nullptr;
        // Runs every step, so a body that gets its Bullet object late is still covered; one that
        // already has a threshold keeps its own settings.
        if (!b || b->getCcdMotionThreshold() > 0.0f) continue;
        b->setCcdMotionThreshold(SweptRadius);
        b->setCcdSweptSphereRadius(SweptRadius);
    }
}

// Records how each limb sits on its bone in the rest pose the character was built in, and which
// muscle is each one's parent (through the joint's connected body).
void ActiveRagdoll::Prepare() {
    prepared_ = true;
    // This also clears every removed mark, so removals made before a Prepare would be lost.
    runtime_.assign(muscles.size(), Runtime{});
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        Runtime& rt = runtime_[i];
        const Muscle& m = muscles[i];
        if (ConfigurableJoint* j = m.joint.Get()) {
            rt.parent = FindMuscle(j->connectedBody.Get());
            // Loops over the muscles count on a parent having the lower index. If muscle 2 is
            // jointed to the body of muscle 4, muscle 2 is left out.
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
        // The limb's rest offset is kept in the bone's own frame, so it turns with the bone. With
        // an unrotated bone at (0, 1, 0) and its limb at (0, 1.2, 0) the offset is (0, 0.2, 0);
        // once the bone is turned 90 degrees about z, TargetPose puts the limb 0.2 m along -x from
        // it.
        rt.limbInBone = glm::inverse(boneRot) * rb->transform().rotation();
        rt.limbInBonePosition = glm::inverse(boneRot) * (rb->transform().position() - bone->transform().position());
    }
    if (GameObject* root = targetRoot.Get()) rootRestRotation_ = root->transform().rotation();
    // Without this a ragdoll set up with weight 0.5 would look, against the default of 1, as if it
    // had just gone limp.
    lastMuscleWeight_ = muscleWeight;
}

int ActiveRagdoll::FindMuscle(const ConfigurableJoint* joint) const {
    // A null joint must not be searched for: it would match the root, which has none.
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

// Applies the rest offset from Prepare to the bone's present pose. On false the outputs are left
// as they were, so callers must check the result.
bool ActiveRagdoll::TargetPose(std::size_t i, Vec3& position, Quat& rotation) const {
    if (i >= muscles.size() || i >= runtime_.size()) return false;
    const GameObject* bone = muscles[i].target.Get();
    if (!bone) return false;
    const Quat boneRot = bone->transform().rotation();
    rotation = boneRot * runtime_[i].limbInBone;
    position = bone->transform().position() + boneRot * runtime_[i].limbInBonePosition;
    return true;
}

// Step stops driving a dead body, but the kinematic mode does not look at the state and goes on
// following the pose.
void ActiveRagdoll::Kill() {
    state = RagdollState::Dead;
    pinsEngaged_ = false;
}

void ActiveRagdoll::Resurrect() {
    state = RagdollState::Alive;
    // A body whose pins still hold keeps its stance; only one that had let go takes a new one.
    if (!pinsEngaged_) standAnchored_ = false;
    pinsEngaged_ = true;
    // The present weight becomes the baseline, so a weight lowered before this call does not
    // release the pins in the next Step.
    lastMuscleWeight_ = muscleWeight;
    for (Runtime& rt : runtime_) rt.hasLastTarget = false;
    groundKnown_ = false;
    // Step skips a body whose limbs are all asleep, so they are woken for the pins to act.
    for (const Muscle& m : muscles)
        if (Rigidbody* rb = m.rigidbody.Get()) rb->WakeUp();
}

// Brings the muscles back but not the pins: after Kill the body moves to its pose without being
// held up.
void ActiveRagdoll::SetAlive() { state = RagdollState::Alive; }

void ActiveRagdoll::RemoveMuscleRecursive(ConfigurableJoint* joint, const MuscleRemoveOptions& options) {
    // The removed marks live in the runtime table, and a later Prepare would wipe them.
    if (!prepared_) Prepare();
    const int first = FindMuscle(joint);
    if (first < 0) return;
    // Parents come before children, so one pass marks the whole subtree.
    for (std::size_t i = static_cast<std::size_t>(first); i < muscles.size(); ++i) {
        Runtime& rt = runtime_[i];
        // With first = 3, muscle 4 on parent 3 is marked, then muscle 5 on parent 4. Muscle 6 on
        // parent 0 is not, even if 0 was removed earlier, because its parent lies before first.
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
            // The limb is pushed straight away from its parent at 2 m/s whatever its mass: a limb
            // 0.4 m below gets (0, -2, 0). Nearly coincident origins give no direction and would
            // divide by almost zero, so they get no push.
            if (len > 1e-4f) rb->AddForce(away / len * 2.0f, ForceMode::VelocityChange);
        }
    }
}

void ActiveRagdoll::OnPhysicsStep() {
    // Repeated each step for the case where no world existed when the component was enabled.
    Register();
    if (!prepared_ && !muscles.empty()) Prepare();
    const bool kinematic = mode == RagdollMode::Kinematic;
    // Bodies are switched only when the mode changes. While kinematic, the start pose waits; it is
    // taken in the first step that is not.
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
    // With no recorded hips position the next Step skips its jump test, so this placement is not
    // taken for a teleport.
    hasHipsPosition_ = false;  // laid there, not thrown
}

void ActiveRagdoll::LateUpdate() {
    // Waits until a physics step has switched the bodies over, then lays the limbs on the freshly
    // evaluated pose once more.
    if (mode != RagdollMode::Kinematic || !kinematicApplied_) return;
    if (Animator* a = animator.Get()) a->Evaluate();
    FollowPoseKinematically();
}

void ActiveRagdoll::SetKinematic(bool kinematic) {
    kinematicApplied_ = kinematic;
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        // Removed limbs keep their own state, so a severed arm stays a free body while the rest
        // turns kinematic.
        if (IsRemoved(i)) continue;
        if (Rigidbody* rb = muscles[i].rigidbody.Get()) {
            // A limb handed back to the solver starts at rest instead of with a velocity left from
            // before or during the kinematic phase.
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
    // Starts at 1 because the skeleton has just been laid over the hips; moving the hips onto it
    // would make each follow the other.
    for (std::size_t i = 1; i < muscles.size(); ++i) {
        if (IsRemoved(i)) continue;
        Rigidbody* rb = muscles[i].rigidbody.Get();
        Vec3 p;
        Quat q;
        if (rb && TargetPose(i, p, q)) rb->transform().SetPositionAndRotation(p, q);
    }
}


void ActiveRagdoll::Step(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (muscles.empty() || !(dt > 0.0f)) return;
    if (!prepared_) Prepare();
    EnableSweptCollision();
    ForgetTargetsIfTeleported(dt);
    muscleWeight = std::clamp(muscleWeight, 0.0f, 1.0f);
    pinWeight = std::clamp(pinWeight, 0.0f, 1.0f);
    // A drop from 1 to 0.8 releases the pins, and raising the weight again does not engage them
    // here; that takes Resurrect. The small margin ignores rounding.
    if (muscleWeight < lastMuscleWeight_ - 1e-6f) pinsEngaged_ = false;  // going limp lets go
    if (pinsEngaged_ && CarriedBySwingAnchor()) pinsEngaged_ = false;   // a carried body hangs
    lastMuscleWeight_ = muscleWeight;
    if (mode == RagdollMode::Active && state == RagdollState::Alive && kinematicApplied_ == false) {
        // Has to come before the sleep test, or a body playing a clip could fall asleep and never
        // be driven again.
        KeepAwakeWhileAnimated();
        if (Asleep()) return;  // Bullet zeroes a sleeping body's velocity each step: nothing to drive
        if (pinsEngaged_) FindGround();
        PlaceTargets(false);
        // PlaceTargets moves the bones, so the poses are read after it and before the muscles that
        // use them.
        CachePoses();
        ApplyMuscles(dt);
        ApplyGravityCompensation(dt);
        ApplyPins(dt);
        ApplyGroundHold(dt);
        ApplySwingDamping(dt);
    }
}

// A body put somewhere else whole (a level restarted under it) keeps its pins and muscles, but
// nothing it aimed at before: the stance, the ground and the last pin targets belong to the old
// place, and holding on to them would drag the body back there.
void ActiveRagdoll::ForgetTargetsIfTeleported(float dt) {
    const Rigidbody* hips = muscles.empty() || IsRemoved(0) ? nullptr : muscles[0].rigidbody.Get();
    // Without a hips body the record is dropped, so one that appears later is not compared with an
    // old place.
    if (!hips || !hips->bulletBody()) {
        hasHipsPosition_ = false;
        return;
    }
    const Vec3 at = hips->transform().position();
    // At 10 m/s and a 0.02 s step the velocity explains 0.2 m. A move of 0.25 m leaves 0.05 and
    // changes nothing; a move of 3 m leaves 2.8, over the 0.5 limit, and the old targets go.
    if (hasHipsPosition_ && glm::length(at - lastHipsPosition_ - hips->velocity() * dt) > TeleportDistance)
        ForgetTargets();
    lastHipsPosition_ = at;
    hasHipsPosition_ = true;
}

// The pins stay engaged, so a standing body finds its ground and stance again in the new place.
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
    // At zero weight the damping is skipped along with the spring.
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
        // Undoing the parent's rest offset gives the bone rotation its limb really has; the
        // animated parent-to-child turn and the child's offset go on top. With no offsets and
        // bones at 10 and 40 degrees about one axis, a parent limb at 25 aims its child at 55, not
        // 40: the pose is held relative to the parent, not the world.
        const Quat desired = prt.limbRotation * glm::inverse(prt.limbInBone) * relTarget * rt.limbInBone;
        const Vec3 error = muscle::RotationError(rt.limbRotation, desired);

        const Vec3 wc = child ? ToGlm(child->getAngularVelocity()) : Vec3(0.0f);
        const Vec3 wp = parent ? ToGlm(parent->getAngularVelocity()) : Vec3(0.0f);
        const Vec3 rel = wc - wp;
        const muscle::Gains g = muscle::MuscleGains(muscleSpring, muscleDamper, muscleWeight, m.strength);
        // The drive returns the relative spin the pair should have after the step; subtracting the
        // present one leaves the change to make.
        const Vec3 dw = muscle::ImplicitPdVelocity(rel, error, g, dt) - rel;
        const Vec3 j = muscle::RelativeAngularImpulse(MaskedInverseInertia(child), MaskedInverseInertia(parent), dw);
        // Equal and opposite impulses bend the joint without adding any net spin to the pair.
        if (child) child->applyTorqueImpulse(ToBt(j));
        if (parent) parent->applyTorqueImpulse(ToBt(-j));
    }
}

// A sleeping body ignores its muscles and pins: a standing body playing a clip would freeze
// once its motion got slow enough for Bullet. A still pose may sleep (a hit wakes it).
void ActiveRagdoll::KeepAwakeWhileAnimated() {
    const Animator* a = animator.Get();
    // With no animator, or a disabled one, the pose counts as still and Bullet may put the body to
    // sleep.
    if (!a || !a->isActiveAndEnabled()) return;
    for (std::size_t i = 0; i < muscles.size(); ++i)
        if (btRigidBody* body = runtime_[i].removed ? nullptr : Dynamic(muscles[i].rigidbody)) body->activate();
}

bool ActiveRagdoll::Asleep() const {
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        const Rigidbody* rb = runtime_[i].removed ? nullptr : muscles[i].rigidbody.Get();
        const btRigidBody* b = rb ? rb->bulletBody() : nullptr;
        // One awake limb is enough to drive the whole body. With no bodies left the answer is
        // true, and Step has nothing to do.
        if (b && b->isActive()) return false;
    }
    return true;
}

}  // namespace hb
