// Components leaving the world: their slots are emptied at once, their Bullet objects leave
// together at the next sync, and the slots are freed in one pass.
#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

void PhysicsWorld::Impl::Leave(BodySlot& bs) {
    if (!bs.inWorld || bs.info.leaving) return;
    bs.info.leaving = true;
    leavingBodies.push_back(&bs);
}

// One pass drops every overlapping pair of the leaving objects; each removal then finds no pair
// of its own left to look for.
void PhysicsWorld::Impl::FlushLeaving() {
    if (leavingBodies.empty() && leavingObjects.empty()) return;
    struct DropLeaving final : btOverlapCallback {
        static bool Leaving(const btBroadphaseProxy* p) {
            const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            const auto* info = o ? static_cast<const ObjectInfo*>(o->getUserPointer()) : nullptr;
            return info && info->leaving;
        }
        bool processOverlap(btBroadphasePair& pair) override { return Leaving(pair.m_pProxy0) || Leaving(pair.m_pProxy1); }
    } drop;
    broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
    // removeRigidBody would search the dynamics world's body list for each body; one pass takes
    // them all out of it, and each then leaves the collision world alone.
    if (!leavingBodies.empty()) {
        btAlignedObjectArray<btRigidBody*>& listed = world.getNonStaticRigidBodies();
        int kept = 0;
        for (int i = 0; i < listed.size(); ++i) {
            const auto* info = static_cast<const ObjectInfo*>(listed[i]->getUserPointer());
            if (!info || !info->leaving) listed[kept++] = listed[i];
        }
        listed.resize(kept);
    }
    for (BodySlot* bs : leavingBodies) {
        bs->info.leaving = false;
        DetachJointsOf(*bs);
        world.btCollisionWorld::removeCollisionObject(bs->body.get());
        bs->inWorld = false;
    }
    for (ColliderSlot* cs : leavingObjects) {
        cs->info.leaving = false;
        world.removeCollisionObject(cs->object.get());
        cs->object.reset();
        cs->shape.reset();
    }
    leavingBodies.clear();
    leavingObjects.clear();
}

void PhysicsWorld::Impl::RemoveBodySlot(Rigidbody& rb) {
    BodySlot& bs = *rb.slot_;
    Leave(bs);
    for (JointSlot* j : bs.joints) {
        RemoveConstraint(*j);
        j->dirty = true;
        if (j->a == &bs) j->a = nullptr;
        if (j->b == &bs) j->b = nullptr;
    }
    bs.joints.clear();
    for (ColliderSlot* cs : bs.children) {  // static until placed again
        cs->member = false;
        cs->attached = false;
        cs->body = nullptr;
        retiredShapes.push_back(std::move(cs->shape));
        Queue(*cs);
    }
    bs.children.clear();
    for (ColliderSlot* cs : bs.riders) {
        cs->body = nullptr;
        cs->info.body = nullptr;
        if (cs->object) cs->layer = -1;
        Queue(*cs);
    }
    bs.riders.clear();
    rb.slot_ = nullptr;
    rb.world_ = nullptr;
    bs.rb = nullptr;
    removedSlots = true;
    writeOrderDirty = true;
}

void PhysicsWorld::Impl::RemoveColliderSlot(Collider& c) {
    ColliderSlot& cs = *c.slot_;
    Detach(cs, true);
    c.slot_ = nullptr;
    c.world_ = nullptr;
    cs.collider = nullptr;
    removedSlots = true;
}

void PhysicsWorld::Impl::RemoveJointSlot(ConfigurableJoint& j) {
    JointSlot& js = *j.slot_;
    RemoveConstraint(js);
    SetJointBodies(js, nullptr, nullptr);
    j.slot_ = nullptr;
    j.world_ = nullptr;
    js.joint = nullptr;
    removedSlots = true;
}

// One pass over each list, however many were removed (a level of a thousand bodies at once).
void PhysicsWorld::Impl::FreeRemovedSlots() {
    if (!removedSlots) return;
    removedSlots = false;
    std::erase_if(pending, [](const ColliderSlot* c) { return !c->collider; });
    std::erase_if(bodies, [](const auto& b) { return !b->rb; });
    std::erase_if(colliders, [](const auto& c) { return !c->collider; });
    std::erase_if(joints, [](const auto& j) { return !j->joint; });
    writeOrderDirty = true;  // it points at freed slots
}

}  // namespace hb
