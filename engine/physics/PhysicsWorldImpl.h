#pragma once
// Bullet-side state of the physics world. Only engine/physics sources include this.
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hb::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline std::pair<uint64_t, uint64_t> PairKey(uint64_t a, uint64_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }
inline btTransform Pose(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

struct BodySlot;
struct ColliderSlot;

enum class ObjectKind : uint8_t { Body, Static, Trigger };

// The user pointer of every collision object we put into Bullet.
struct ObjectInfo {
    ObjectKind kind = ObjectKind::Static;
    BodySlot* body = nullptr;        // Body: its slot; Trigger: the body it rides on, if any
    ColliderSlot* single = nullptr;  // Static and Trigger: the one collider
    bool IsStaticSide() const { return kind == ObjectKind::Static || (kind == ObjectKind::Trigger && !body); }
};

struct ColliderSlot {
    Collider* collider = nullptr;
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
    bool operator==(const BodyParams&) const = default;
};

struct JointSlot;

struct BodySlot {
    Rigidbody* rb = nullptr;
    ObjectInfo info;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    btDefaultMotionState motion;               // drives the body while kinematic
    std::vector<ColliderSlot*> children;       // compound child index -> collider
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
    float spring = 0, damper = 0, breakForce = 0;
    int solverIterations = 0;
    bool operator==(const JointParams&) const = default;
};
struct JointFrameParams {
    Vec3 anchor{0.0f}, connectedAnchor{0.0f}, axis{0.0f}, secondaryAxis{0.0f};
    bool enableCollision = false;
    bool operator==(const JointFrameParams&) const = default;
};

struct JointSlot {
    ConfigurableJoint* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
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
    PhysicsWorld::PreStep fn;
};

// Shape building and mass properties (ShapeBuilder.cpp).
std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& d, const Vec3& scale);
float ShapeVolume(const ShapeDesc& d, const Vec3& scale);
// Inertia tensor of a 1 kg solid of this shape about its own centre, in its own frame.
btMatrix3x3 ShapeUnitInertia(const ShapeDesc& d, const Vec3& scale, btCollisionShape& shape);
Vec3 AbsScale(const Vec3& s);

}  // namespace hb::physics_detail

namespace hb {

struct PhysicsWorld::Impl {
    using BodySlot = physics_detail::BodySlot;
    using ColliderSlot = physics_detail::ColliderSlot;
    using JointSlot = physics_detail::JointSlot;

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::OverlapFilter filter{*this};
    btVector3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<BodySlot>> bodies;          // registration order
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<JointSlot>> joints;
    std::vector<BodySlot*> writeOrder;                       // parents before children
    std::set<std::pair<uint64_t, uint64_t>> ignored;
    std::vector<physics_detail::PairRecord> current, previous, begins;
    std::vector<physics_detail::PreStepEntry> preSteps;
    int nextPreStepId = 1;
    bool structureDirty = true;
    bool syncing = false;
    uint64_t hierarchyVersion = ~0ull;
    uint64_t layersVersion = 0;
    int steps = 0;

    // Sync (WorldSync.cpp).
    void Sync();
    void SyncColliderParams();
    void AssignColliders();
    void Detach(ColliderSlot& cs);
    void AttachOwnObject(ColliderSlot& cs);
    void RebuildBody(BodySlot& bs);
    void ApplyBodyParams(BodySlot& bs, bool force);
    void AddBodyToWorld(BodySlot& bs);
    void RemoveBodyFromWorld(BodySlot& bs);
    void SyncPoses();
    void UpdateWriteOrder();
    void RemoveBodySlot(Rigidbody& rb);
    void RemoveColliderSlot(Collider& c);
    void RefilterAll();
    void Refilter(btCollisionObject& o, int layer);
    BodySlot* FindBodyFor(const Collider& c) const;
    bool PairAllowed(const physics_detail::ObjectInfo& a, const physics_detail::ObjectInfo& b) const;
    void ForEachCollider(const physics_detail::ObjectInfo& info, const std::function<void(Collider*)>& f) const;
    Collider* ColliderAt(const physics_detail::ObjectInfo& info, int index) const;
    BodySlot* BodyOf(const Collider& c) const;

    // Joints (WorldJoints.cpp).
    void SyncJoints();
    void BuildJoint(JointSlot& js);
    void RemoveConstraint(JointSlot& js);
    void ApplyJointParams(JointSlot& js, bool force);
    void DetachJointsOf(BodySlot& bs);
    void CheckBrokenJoints();

    // Stepping (PhysicsWorld.cpp) and contacts (WorldContacts.cpp).
    void WriteBack();
    void GuardNonFinite();
    void Freeze(BodySlot& bs, const char* why);
    void CollectContacts();
    void DispatchBegins();
};

}  // namespace hb
