#pragma once
// Bullet-side state of the physics world. Only engine/physics sources include this.
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FrozenAxisSolver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hb::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline std::pair<uint64_t, uint64_t> PairKey(uint64_t a, uint64_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }
inline btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline btTransform ObjectPose(const Transform& t) { return Pose(t.position(), t.rotation()); }
inline btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return Pose(t.TransformPoint(c.center), t.rotation());
}
// Newest local change anywhere from o up to (not including) stop: tells whether a collider moved
// relative to its body.
inline uint64_t ChainStamp(const GameObject* o, const GameObject* stop) {
    uint64_t s = 0;
    for (; o && o != stop; o = o->parent()) s = std::max(s, o->transform().LocalChangeStamp());
    return s;
}

struct BodySlot;
struct ColliderSlot;

enum class ObjectKind : uint8_t { Body, Static, Trigger };

// The user pointer of every collision object we put into Bullet.
struct ObjectInfo {
    ObjectKind kind = ObjectKind::Static;
    BodySlot* body = nullptr;        // Body: its slot; Trigger: the body it rides on, if any
    ColliderSlot* single = nullptr;  // Static and Trigger: the one collider
    bool leaving = false;            // taken out of Bullet with the next batch (see FlushLeaving)
    bool IsStaticSide() const { return kind == ObjectKind::Static || (kind == ObjectKind::Trigger && !body); }
};

struct ColliderSlot {
    Collider* collider = nullptr;    // null once removed (the slot is freed at the next sync)
    ObjectInfo info;                 // used when it is its own object (static or trigger)
    BodySlot* body = nullptr;        // compound owner, or the body a trigger rides on
    bool member = false;             // a child shape of body's compound
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static or trigger object
    ShapeDesc built;
    Vec3 builtScale{1.0f};
    uint64_t stamp = 0;              // world stamp last synced (own object) / chain stamp (member)
    int layer = -1;
    bool attached = false;           // placed as member or own object
    bool queued = false;             // waits in the world's list of colliders to (re)assign
};

// Mass properties and switches as last given to Bullet.
struct BodyParams {
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool kinematic = false;
    uint32_t constraints = 0;
    Vec3 centerOfMass{0.0f};
    bool automaticCenterOfMass = true;
    float restSpeed = 0.8f;
    float restAngularSpeed = 1.0f;
    bool operator==(const BodyParams&) const = default;
};

struct JointSlot;

struct BodySlot {
    Rigidbody* rb = nullptr;                   // null once removed (freed at the next sync)
    ObjectInfo info;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    btDefaultMotionState motion;               // drives the body while kinematic
    std::vector<ColliderSlot*> children;       // compound child index -> collider
    std::vector<ColliderSlot*> riders;         // triggers that follow it
    std::vector<JointSlot*> joints;            // joints with it on either side
    btTransform offset = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
    btVector3 unitInertia{1, 1, 1};            // principal inertia for 1 kg
    BodyParams applied;
    bool shapeDirty = true;
    bool inWorld = false;
    bool frozen = false;                       // non-finite guard
    bool warned = false;
    bool wroteBack = false;
    uint64_t stamp = 0;
    int layer = -1;
    int depth = 0;
    BodySlot* parentBody = nullptr;
    btVector3 preVelocity{0, 0, 0};
    btVector3 preAngular{0, 0, 0};

    bool IsDynamic() const { return !applied.kinematic && !frozen; }
};

struct JointParams {
    ConfigurableJointMotion motion[6]{};
    float linearLimit = 0, lowX = 0, highX = 0, limitY = 0, limitZ = 0;
    Quat target{QuatIdentity};
    float spring = 0, damper = 0;
    int solverIterations = 0;
    bool breakable = false;
    bool operator==(const JointParams&) const = default;
};
struct JointFrameParams {
    Vec3 anchor{0.0f}, connectedAnchor{0.0f}, axis{0.0f}, secondaryAxis{0.0f};
    bool enableCollision = false;
    bool operator==(const JointFrameParams&) const = default;
};

struct JointSlot {
    ConfigurableJoint* joint = nullptr;    // null once removed (freed at the next sync)
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btJointFeedback feedback;              // what the solver applied last step (breaking)
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;                 // null: held to the world
    bool hadConnected = false;
    btTransform frameInObjectA = btTransform::getIdentity();  // joint frame in A's object frame
    btTransform frameInObjectB = btTransform::getIdentity();  // in B's object frame, or world
    bool framesKnown = false;
    JointParams applied;
    JointFrameParams frames;
    bool dirty = true;
    bool inWorld = false;
    bool wantEnabled = true;
    bool warned = false;
    bool refused = false;                  // non-finite fields reported
};

struct PairRecord {
    uint64_t a = 0, b = 0;                 // collider instance ids, a < b
    Collider* ca = nullptr;
    Collider* cb = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normalOnB{0, 0, 0};          // points from b towards a
    bool touching = false;
    bool trigger = false;
    bool operator<(const PairRecord& o) const { return a != o.a ? a < o.a : b < o.b; }
};

class OverlapFilter : public btOverlapFilterCallback {
public:
    explicit OverlapFilter(PhysicsWorld::Impl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

private:
    PhysicsWorld::Impl& impl_;
};

struct PreStepEntry {
    int id;
    int order;
    // Shared so the step can hold it while it runs without copying the callable (no allocation).
    std::shared_ptr<const PhysicsWorld::PreStep> fn;
};

// The callbacks run before or after Bullet's step. Callbacks removed while the list runs are only
// emptied (erased after it), those added wait for the next step: the list keeps its order while
// it runs.
struct StepCallbacks {
    std::vector<PreStepEntry> list;
    std::vector<PreStepEntry> added;  // while the list runs
    bool running = false;
    void Run(float dt);
    void Add(PreStepEntry e);
    void Remove(int id);
};

// One shape of a body, for its mass properties: pose in the body's object frame, volume, and the
// inertia of 1 kg of it about its own centre in its own frame.
struct MassPart {
    btTransform pose;
    float volume = 0.0f;
    btMatrix3x3 unitInertia;
};
struct MassProperties {
    btTransform offset;        // centre-of-mass frame (principal axes) in the object's frame
    btVector3 unitInertia;     // principal inertia for 1 kg
};
// Volume-shared mass over the parts, parallel axes to the common centre (the volume-weighted one,
// or `centre` when given), principal axes (CompoundMass.cpp).
MassProperties CompoundMassProperties(std::span<const MassPart> parts, const btVector3* centre);

// Shape building and mass properties (ShapeBuilder.cpp).
std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& d, const Vec3& scale);
float ShapeVolume(const ShapeDesc& d, const Vec3& scale);
// Inertia tensor of a 1 kg solid of this shape about its own centre, in its own frame.
btMatrix3x3 ShapeUnitInertia(const ShapeDesc& d, const Vec3& scale, btCollisionShape& shape);
Vec3 AbsScale(const Vec3& s);

}  // namespace hb::physics_detail

namespace hb {

struct PhysicsWorld::Impl final : GameObject::HierarchyListener {
    using BodySlot = physics_detail::BodySlot;
    using ColliderSlot = physics_detail::ColliderSlot;
    using JointSlot = physics_detail::JointSlot;

    explicit Impl(PhysicsWorld& owner);
    ~Impl();
    void OnReparented(GameObject& moved) override;

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    physics_detail::FrozenAxisSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::OverlapFilter filter{*this};
    btVector3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<BodySlot>> bodies;          // registration order
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<JointSlot>> joints;
    std::vector<BodySlot*> writeOrder;                       // parents before children
    std::vector<ColliderSlot*> pending;                      // colliders to (re)assign
    // Removed components leave Bullet together at the next sync: Bullet scans every overlapping
    // pair for each object it removes, so a level removed one object at a time costs the square.
    std::vector<BodySlot*> leavingBodies;
    std::vector<ColliderSlot*> leavingObjects;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;  // still in a compound until the sync
    std::set<std::pair<uint64_t, uint64_t>> ignored;
    std::map<uint64_t, std::vector<uint64_t>> ignoredWith;   // collider id -> ids it ignores
    std::vector<physics_detail::PairRecord> current, previous, begins;
    physics_detail::StepCallbacks preSteps, postSteps;
    int nextPreStepId = 1;
    bool writeOrderDirty = true;
    bool bodiesDirty = true;                                 // a body's shape waits to be rebuilt
    bool removedSlots = false;                               // slots to free at the next sync
    bool syncing = false;
    uint64_t syncedStamp = ~0ull;                            // transform stamp the last sync saw
    uint64_t layersVersion = 0;
    int steps = 0;
    StepTimes times;

    // Sync (WorldSync.cpp).
    void Sync();
    void SyncForQuery();
    void SyncColliderParams();
    void Queue(ColliderSlot& cs);
    void QueueTree(GameObject& root);
    void AssignColliders();
    void FreeRemovedSlots();
    void ForgetIgnored(uint64_t colliderId);
    // `later`: the collider was removed; what it leaves in Bullet goes with the next batch.
    void Detach(ColliderSlot& cs, bool later = false);
    void Leave(BodySlot& bs);
    void FlushLeaving();
    void AttachOwnObject(ColliderSlot& cs);
    void RebuildBody(BodySlot& bs);
    void ApplyBodyParams(BodySlot& bs, bool force);
    void AddBodyToWorld(BodySlot& bs);
    void RemoveBodyFromWorld(BodySlot& bs);
    void SyncPoses();
    void UpdateWriteOrder();
    void RemoveBodySlot(Rigidbody& rb);
    void RemoveColliderSlot(Collider& c);
    void RemoveJointSlot(ConfigurableJoint& j);
    void RefilterAll();
    void Refilter(btCollisionObject& o, int layer);
    BodySlot* FindBodyFor(const Collider& c) const;
    bool PairAllowed(const physics_detail::ObjectInfo& a, const physics_detail::ObjectInfo& b) const;
    // A template, not a std::function: the pair filter calls it for every pair Bullet tests.
    template <class F>
    void ForEachCollider(const physics_detail::ObjectInfo& info, F&& f) const {
        if (info.kind != physics_detail::ObjectKind::Body) {
            if (info.single) f(info.single->collider);
            return;
        }
        for (physics_detail::ColliderSlot* cs : info.body->children) f(cs->collider);
    }
    Collider* ColliderAt(const physics_detail::ObjectInfo& info, int index) const;
    BodySlot* BodyOf(const Collider& c) const;

    // Joints (WorldJoints.cpp).
    void SyncJoints();
    void BuildJoint(JointSlot& js);
    void RemoveConstraint(JointSlot& js);
    void ApplyJointParams(JointSlot& js, bool force);
    void DetachJointsOf(BodySlot& bs);
    void DirtyJointsOf(BodySlot& bs);
    void SetJointBodies(JointSlot& js, BodySlot* a, BodySlot* b);
    void CheckBrokenJoints();

    // Stepping (PhysicsWorld.cpp) and contacts (WorldContacts.cpp).
    void WriteBack();
    void GuardNonFinite();
    void Freeze(BodySlot& bs, const char* why);
    void Thaw(BodySlot& bs, const btTransform& pose);
    void CollectContacts();
    void DispatchBegins();
};

}  // namespace hb
