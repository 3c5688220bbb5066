// Building a body's Bullet side from its colliders, and giving Bullet the body's fields.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

namespace {
// Bullet damps by (1 - d)^dt per step; the game's drag means v / (1 + dt·drag).
float BulletDamping(float drag, float dt) {
    if (!(drag > 0.0f)) return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + dt * drag) for 1 - d. With drag 1 and dt 0.02, keep is (1 /
    // 1.02)^50, about 0.37, so d is about 0.63, and Bullet's 0.37^0.02 gives back 1 / 1.02 per
    // step.
    const float keep = std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}
}  // namespace

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodySlot& bs) {
    if (!bs.inWorld) return;
    // Constraints refer to the body, so they have to leave the world before it does.
    DetachJointsOf(bs);
    world.removeRigidBody(bs.body.get());
    bs.inWorld = false;
}

void PhysicsWorld::Impl::AddBodyToWorld(BodySlot& bs) {
    if (bs.inWorld || !bs.body) return;
    // Recorded because ApplyBodyParams uses it to put the body back with the same group and mask.
    bs.layer = bs.rb->gameObject().layer;
    world.addRigidBody(bs.body.get(), static_cast<int>(PhysicsLayers::Group(bs.layer)),
                       static_cast<int>(PhysicsLayers::Mask(bs.layer)));
    bs.inWorld = true;
}

// Takes the body out, works out its centre-of-mass frame from the children, swaps the shape, then
// places it, reapplies its fields and adds it again. The btRigidBody itself is kept across
// rebuilds, so a dynamic body keeps its velocity. The Rigidbody and the collider of each child
// must still be present, as both are dereferenced unchecked.
void PhysicsWorld::Impl::RebuildBody(BodySlot& bs) {
    RemoveBodyFromWorld(bs);
    Rigidbody& rb = *bs.rb;
    std::sort(bs.children.begin(), bs.children.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->collider->InstanceId() < b->collider->InstanceId(); });
    // Has to come before parts is filled: parts[i], children[i] and the compound's child i must
    // mean the same collider.
    std::erase_if(bs.children, [](const ColliderSlot* cs) { return !cs->shape; });

    const btTransform bodyPose = ObjectPose(rb.transform());
    const btTransform toBody = bodyPose.inverse();
    std::vector<MassPart> parts;
    parts.reserve(bs.children.size());
    for (ColliderSlot* cs : bs.children) {
        // Pose relative to the body's object: with the body unrotated at (5, 0, 0), a collider
        // centred at (5, 1, 0) gets (0, 1, 0).
        parts.push_back({toBody * ColliderPose(*cs->collider), ShapeVolume(cs->built, cs->builtScale),
                         ShapeUnitInertia(cs->built, cs->builtScale, *cs->shape)});
        cs->stamp = ChainStamp(&cs->collider->gameObject(), &rb.gameObject());
    }

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (bs.children.size() == 1 && rb.automaticCenterOfMass) {
        // One shape turning about its own centre: no compound needed.
        bs.offset = parts[0].pose;
        const btMatrix3x3& I = parts[0].unitInertia;
        bs.unitInertia = {I[0][0], I[1][1], I[2][2]};
        // Written back before ApplyBodyParams copies the fields into applied; later it would look
        // like a changed field at the next comparison.
        rb.centerOfMass = ToGlm(parts[0].pose.getOrigin());
        shape = bs.children[0]->shape.get();
    } else {
        const btVector3 fixedCentre = ToBt(rb.centerOfMass);
        const MassProperties mp = CompoundMassProperties(parts, rb.automaticCenterOfMass ? nullptr : &fixedCentre);
        bs.offset = mp.offset;
        bs.unitInertia = mp.unitInertia;
        if (rb.automaticCenterOfMass) rb.centerOfMass = ToGlm(mp.offset.getOrigin());
        if (parts.empty()) {
            if (!bs.empty) bs.empty = std::make_unique<btEmptyShape>();
            shape = bs.empty.get();
        } else {
            compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
            // Bullet takes a body's origin as its centre of mass, so children are placed relative
            // to it. With the centre at (0, 1, 0), a part at (0, 3, 0) becomes a child at (0, 2,
            // 0).
            const btTransform fromCom = bs.offset.inverse();
            for (std::size_t i = 0; i < parts.size(); ++i)
                compound->addChildShape(fromCom * parts[i].pose, bs.children[i]->shape.get());
            shape = compound.get();
        }
    }

    if (!bs.body) {
        // Mass 1 is only provisional; the forced ApplyBodyParams below sets the real mass and
        // inertia.
        btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, shape, bs.unitInertia);
        bs.body = std::make_unique<btRigidBody>(ci);
        bs.body->setUserPointer(&bs.info);
    } else {
        bs.body->setCollisionShape(shape);
    }
    // The old compound is freed here, which is possible only because the body already points at
    // its new shape.
    bs.compound = std::move(compound);
    const btTransform pose = bodyPose * bs.offset;
    bs.body->setCenterOfMassTransform(pose);
    // For a kinematic body the call above keeps the old pose as the interpolation pose. Bullet
    // derives kinematic velocity from that difference, so the rebuild would pass for a movement.
    bs.body->setInterpolationWorldTransform(pose);
    bs.motion.setWorldTransform(pose);
    // Forced, because the inertia may have changed even when no field did.
    ApplyBodyParams(bs, true);
    AddBodyToWorld(bs);
    bs.body->activate(true);
    bs.stamp = rb.transform().WorldChangeStamp();
    bs.shapeDirty = false;
    DirtyJointsOf(bs);  // their frames sit in the body's centre-of-mass frame
}

void PhysicsWorld::Impl::ApplyBodyParams(BodySlot& bs, bool force) {
    Rigidbody& rb = *bs.rb;
    BodyParams p{rb.mass,         rb.drag,         rb.angularDrag,           rb.useGravity,
                 rb.isKinematic,  rb.constraints,  rb.centerOfMass,          rb.automaticCenterOfMass,
                 rb.restSpeed,    rb.restAngularSpeed};
    // An unchanged body is left alone, and so may go on sleeping. bs.frozen is not part of
    // BodyParams, so a change to it takes effect here only with force or along with a changed
    // field.
    if (!force && p == bs.applied) return;
    btRigidBody& b = *bs.body;
    const bool kinematic = p.kinematic || bs.frozen;
    const bool wasKinematic = b.isKinematicObject();
    const bool reinsert = bs.inWorld && kinematic != wasKinematic;
    // Removal drops the overlapping pairs made under the old kind, and insertion has the pair
    // filter judge them anew.
    if (reinsert) world.removeRigidBody(&b);
    if (kinematic) {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        // setMassProps with zero mass marks the body static, so the static flag is cleared after
        // that call, not before.
        b.setCollisionFlags((b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                            ~btCollisionObject::CF_STATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
        // setMotionState reads the pose back at once, so a stale one here would make the body
        // jump.
        bs.motion.setWorldTransform(b.getWorldTransform());
        b.setMotionState(&bs.motion);
        b.setLinearVelocity({0, 0, 0});
        b.setAngularVelocity({0, 0, 0});
    } else {
        // Bullet treats zero mass as static, so zero or negative becomes 1e-7, and a non-finite
        // mass becomes 1.
        const float mass = std::isfinite(p.mass) ? std::max(p.mass, 1e-7f) : 1.0f;
        b.setMassProps(mass, bs.unitInertia * mass);
        b.setCollisionFlags(b.getCollisionFlags() &
                            ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        b.setMotionState(nullptr);
        if (wasKinematic) {
            // A body moved by its transform had no velocity of its own: it starts from rest.
            b.setLinearVelocity({0, 0, 0});
            b.setAngularVelocity({0, 0, 0});
        }
        // A plain activate cannot override the DISABLE_DEACTIVATION set while kinematic, and the
        // body would never sleep again.
        if (wasKinematic || force) b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    // setMassProps changes only the local inertia; the world-space tensor, which AddTorque reads,
    // is refreshed here.
    b.updateInertiaTensor();
    // Keeps Bullet from replacing the body's own gravity with the world's on insertion, which
    // would undo useGravity = false.
    int flags = b.getFlags() | BT_DISABLE_WORLD_GRAVITY;
    // The implicit gyroscopic term turns bodies about axes their factors freeze.
    if (p.constraints & RigidbodyConstraints::FreezeRotation)
        flags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    else
        flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    b.setFlags(flags);
    // Must follow setMassProps: Bullet stores gravity as a force, multiplied by the mass it holds
    // at this moment.
    b.setGravity(p.useGravity && !kinematic ? gravity : btVector3(0, 0, 0));
    // BulletDamping divides by dt, so a zero step must not reach it.
    const float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
    b.setDamping(BulletDamping(p.drag, dt), BulletDamping(p.angularDrag, dt));
    b.setSleepingThresholds(p.restSpeed, p.restAngularSpeed);
    auto free = [&](uint32_t bit) { return (p.constraints & bit) ? 0.0f : 1.0f; };
    b.setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                       free(RigidbodyConstraints::FreezePositionZ)});
    b.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                        free(RigidbodyConstraints::FreezeRotationZ)});
    if (reinsert) {
        world.addRigidBody(&b, static_cast<int>(PhysicsLayers::Group(bs.layer)), static_cast<int>(PhysicsLayers::Mask(bs.layer)));
        b.setGravity(p.useGravity && !kinematic ? gravity : btVector3(0, 0, 0));
    }
    if (p.kinematic != bs.applied.kinematic || force) DirtyJointsOf(bs);
    bs.applied = p;
}

}  // namespace hb
