#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class btRigidBody;

namespace hb {

class Animator;
class ConfigurableJoint;
class GameObject;
class PhysicsWorld;
class Rigidbody;

enum class RagdollMode { Active, Kinematic };
enum class RagdollState { Alive, Dead };
// What happens to the limbs a removal takes out: numb keeps them jointed but limp; sever also
// takes their joint out of the world; explode severs and throws the limb off a little.
enum class MuscleRemoveMode { Numb, Sever, Explode };

// One limb of the character: its body, the joint that holds it to its parent limb (none for the
// root), the animated bone it follows, and how strongly. The drive is normalised by the limbs'
// inertia, so strength 1 moves a forearm and a chest alike; `pin` scales the pull of this limb
// towards the bone's world position (the torso carries the standing pins).
struct Muscle {
    Ref<Rigidbody> rigidbody;
    Ref<ConfigurableJoint> joint;
    Ref<GameObject> target;
    float strength = 1.0f;
    float pin = 0.0f;
};

// A removed muscle no longer reads its bone: the bone stays in the animated skeleton and the
// limb stops following the animation, whatever the mode.
struct MuscleRemoveOptions {
    MuscleRemoveMode mode = MuscleRemoveMode::Numb;
};

// The active-ragdoll controller of one character. Every physics step, before the world steps, each
// muscle turns its limb towards the animated pose relative to its parent limb with an implicit,
// inertia-normalised PD drive (stable for any spring, 500000 included), and while the body stands
// the pinned limbs are pulled towards the pose's world position with their weight carried. Pins
// are engaged by Resurrect and let go when the muscle weight is lowered (a press, a death) or the
// body is killed, so they never hold a dangling body up.
// Its jobs each have a file: ActiveRagdoll.cpp (set-up, modes, the step, the muscles),
// ActiveRagdollGround.cpp (the ground under a standing body, the skeleton on it),
// ActiveRagdollGravity.cpp (the weight each muscle carries), ActiveRagdollPins.cpp (pins and the
// feet's hold), ActiveRagdollSwing.cpp (a hanging body's swing and air drag).
class ActiveRagdoll final : public Component {
public:
    std::vector<Muscle> muscles;   // the root (hips) first, every parent before its children
    Ref<GameObject> targetRoot;    // the animated skeleton, placed under the body every step
    Ref<Animator> animator;        // posed before the targets are read (optional)
    float muscleWeight = 1.0f;     // 0..1, scales every muscle
    float pinWeight = 1.0f;        // 0..1, scales every pin
    float muscleSpring = 100.0f;
    float muscleDamper = 5.0f;
    RagdollMode mode = RagdollMode::Active;
    RagdollState state = RagdollState::Alive;
    // The body the character hangs from (the sword); limbs are dragged towards its velocity at
    // swingDamping (1/s) so a swing dies down instead of looping over the hilt.
    Ref<Rigidbody> swingAnchor;
    float swingDamping = 4.0f;
    // While hanging from the held anchor, limbs also meet still air sideways at airDrag (1/s): a
    // body carried fast streams out behind the hilt instead of hanging plumb below it.
    float airDrag = 0.0f;
    // Each muscle also carries the weight of the limbs below it (minus what the pins carry),
    // scaled by the muscle weight, so the spring only corrects the pose: a raised arm is beyond
    // an inertia-normalised spring alone. Off keeps a body's tuned, looser feel. A seated body
    // keeps it off too: it would lift thighs the seat already carries, tip the pelvis and splay
    // the legs.
    bool gravityCompensation = false;
    // Bodies a limb holds through their own joint (a sword in the hand): with the compensation
    // on, their weight counts on the limb their joint connects to.
    std::vector<Ref<Rigidbody>> heldBodies;
    // The limbs are laid on the animated pose at the first physics step, the skeleton where the
    // character was placed: a body cannot get up into a seat, it has to start in it.
    bool startInPose = false;
    // After every world step the body is put back together where the solver could not hold it: a
    // joint open wider than jointSlack is closed by moving the limbs on both sides (translation,
    // weighted by mass), the held anchor too (counted at most heldProjectionMass heavy, so a body
    // caught on a ledge holds the carried sword back instead of tearing from it), and a limb
    // deeper than contactSlack in fixed geometry is pushed out, at most maxPushOut a step (a thin
    // beam is not crossed). Velocities that opened a joint or went into a surface are taken out.
    // A 1000 kg carry against a wall is beyond any solver; projecting is what holds the chain.
    bool projectJoints = false;
    float jointSlack = 0.03f;          // m
    float contactSlack = 0.015f;       // m
    float maxPushOut = 0.1f;           // m a step
    float heldProjectionMass = 2.0f;   // kg

    const char* TypeName() const override { return "ActiveRagdoll"; }

    void Kill();
    void Resurrect();
    void SetAlive();
    // The body was put somewhere else (a level rebuilt under it): the stance, the ground and the
    // last pin targets of the old place are forgotten, so the pins do not drag it back there.
    void ForgetTargets();
    // Takes the muscle of this joint and every muscle below it out of the drive and the pins.
    void RemoveMuscleRecursive(ConfigurableJoint* joint, const MuscleRemoveOptions& options = {});

    bool pinsEngaged() const { return pinsEngaged_; }
    bool IsRemoved(std::size_t muscle) const { return muscle < runtime_.size() && runtime_[muscle].removed; }
    int FindMuscle(const ConfigurableJoint* joint) const;
    int FindMuscle(const Rigidbody* body) const;
    // World pose a muscle's limb should have under the current animated pose.
    bool TargetPose(std::size_t muscle, Vec3& position, Quat& rotation) const;

    // Time spent in muscle and pin updates, all ragdolls together, counted only while switched
    // on (benchmarks do; the game reads no clock for it).
    static void CountUpdateSeconds(bool on);
    static double UpdateSeconds();
    static void ResetUpdateSeconds();

    void OnPhysicsStep() override;
    void LateUpdate() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameInert() override;

private:
    struct Runtime {
        int parent = -1;
        bool removed = false;
        Quat limbInBone{QuatIdentity};  // limb rotation relative to its bone at rest
        Vec3 limbInBonePosition{0.0f};  // limb origin in its bone's frame at rest
        Vec3 lastTarget{0.0f};
        bool hasLastTarget = false;
        // This step's poses, read once: world transforms compose through the parents on every read.
        Quat boneRotation{QuatIdentity};
        Vec3 bonePosition{0.0f};
        Quat limbRotation{QuatIdentity};
        Vec3 limbPosition{0.0f};
        // The limbs at and below this one this step: the weight left to the muscles and its
        // moment about the world origin (sum of centre of mass cross weight).
        Vec3 chainWeight{0.0f};
        Vec3 chainMoment{0.0f};
        // The joint's anchor in the limb's centre-of-mass frame, read once from the built joint
        // (its frames are fixed then; asking Bullet for the joint every step would sync the world).
        Vec3 anchorInBody{0.0f};
        bool anchorKnown = false;
    };
    void CachePoses();
    void ForgetTargetsIfTeleported(float dt);
    static constexpr float TeleportDistance = 0.5f;  // m a step beyond what the body's velocity explains

    void Prepare();
    void EnableSweptCollision();
    static constexpr float SweptRadius = 0.06f;  // m: the thinnest limb's half thickness
    void Register();
    void Unregister();
    void Step(float dt);
    void ApplyMuscles(float dt);
    void ApplyPins(float dt);
    void ApplyGravityCompensation(float dt);
    void ApplyGroundHold(float dt);
    void KeepAwakeWhileAnimated();
    bool Asleep() const;
    void ApplySwingDamping(float dt);
    bool CarriedBySwingAnchor() const;
    void PlaceTargets(bool alignOnHips);
    void SetKinematic(bool kinematic);
    void TakeStartPose();
    void FollowPoseKinematically();
    void FindGround();
    float LowestPoint() const;
    bool SurfaceBelowHips(float lowest, float& surface) const;
    static constexpr float GroundSearchDepth = 0.15f;  // m below the lowest limb
    static constexpr float GroundHoldRate = 12.0f;     // 1/s, sliding damped while standing (at pin weight 1)

    // Post-step projection (ActiveRagdollProjection.cpp); the lists are kept to spare allocations.
    struct ProjectedBody {
        btRigidBody* body = nullptr;
        Vec3 start{0.0f}, at{0.0f};
        Vec3 weight{0.0f};  // inverse mass per world axis (0 on a frozen axis, kinematic, absent)
    };
    struct ProjectedJoint {
        int a = -1, b = -1;           // bodies: the joint's own, the connected one
        Vec3 onA{0.0f}, onB{0.0f};    // the anchor off each centre of mass, in world axes
        Vec3 opened{0.0f};            // the way it stood open beyond its slack before projecting
    };
    struct ProjectedContact {
        int body = -1;
        Vec3 onLimb{0.0f};    // off the limb's centre of mass, world axes
        Vec3 onStatic{0.0f};  // world
        Vec3 out{0.0f};       // unit, from the geometry towards the limb
        float pushed = 0.0f;
    };
    void Project(float dt);
    bool GatherProjection();
    void FindStaticContacts(int body);
    void SolveProjection();
    void ApplyProjection();
    std::vector<ProjectedBody> projBodies_;
    std::vector<ProjectedJoint> projJoints_;
    std::vector<ProjectedContact> projContacts_;
    std::vector<Vec3> heldAway_;  // fixed surfaces the held anchor touches (it is not moved into them)
    int postStepId_ = 0;

    std::vector<Runtime> runtime_;
    PhysicsWorld* world_ = nullptr;
    int callbackId_ = 0;
    bool prepared_ = false;
    bool pinsEngaged_ = false;
    bool kinematicApplied_ = false;
    bool startPoseTaken_ = false;
    float lastMuscleWeight_ = 1.0f;
    Quat rootRestRotation_{QuatIdentity};
    float groundHeight_ = 0.0f;
    bool groundKnown_ = false;
    Vec3 lastAnchorPosition_{0.0f};
    static constexpr float StandAnchorSpeed = 1.0f;  // m/s: the hips this slow, the stance is set
    bool standAnchored_ = false;
    Vec3 standAnchor_{0.0f};
    bool hasAnchorPosition_ = false;
    Vec3 lastHipsPosition_{0.0f};
    bool hasHipsPosition_ = false;
};

}  // namespace hb
