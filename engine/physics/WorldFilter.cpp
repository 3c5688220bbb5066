// Which pairs Bullet may test: layers, a body and its own triggers, and ignored collider pairs.
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

// One ignored collider pair refuses the two whole objects: a body of 3 colliders against one of 4
// is turned away if any of the 12 combinations is in the ignored set.
bool PhysicsWorld::Impl::PairAllowed(const ObjectInfo& a, const ObjectInfo& b) const {
    if (a.IsStaticSide() && b.IsStaticSide()) return false;
    if (a.body && a.body == b.body) return false;  // a trigger riding its own body
    if (ignored.empty()) return true;
    bool allowed = true;
    ForEachCollider(a, [&](Collider* ca) {
        // The visitor cannot stop ForEachCollider, so the flag turns the remaining visits into
        // no-ops.
        if (!allowed) return;
        ForEachCollider(b, [&](Collider* cb) {
            if (allowed && ignored.count(PairKey(ca->InstanceId(), cb->InstanceId()))) allowed = false;
        });
    });
    return allowed;
}

bool OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
        return false;
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    auto* i0 = o0 ? static_cast<ObjectInfo*>(o0->getUserPointer()) : nullptr;
    auto* i1 = o1 ? static_cast<ObjectInfo*>(o1->getUserPointer()) : nullptr;
    // Without an ObjectInfo on both sides there are no colliders to compare, so the layer test
    // above decides alone.
    if (!i0 || !i1) return true;
    return impl_.PairAllowed(*i0, *i1);
}

void PhysicsWorld::Impl::Refilter(btCollisionObject& o, int layer) {
    const int group = static_cast<int>(PhysicsLayers::Group(layer));
    const int mask = static_cast<int>(PhysicsLayers::Mask(layer));
    // Re-adding drops the old pairs and finds the new ones through the filter.
    if (auto* rb = btRigidBody::upcast(&o)) {
        world.removeRigidBody(rb);
        world.addRigidBody(rb, group, mask);
    } else {
        world.removeCollisionObject(&o);
        world.addCollisionObject(&o, group, mask);
    }
}

// Moves nothing in Bullet itself: it only marks the recorded layer of what is in the world as
// stale.
void PhysicsWorld::Impl::RefilterAll() {
    for (auto& b : bodies)
        if (b->inWorld) b->layer = -1;
    for (auto& c : colliders)
        if (c->object) c->layer = -1;
}

// Partners are listed from both sides: if 5 ignores 7 and 9, forgetting 5 erases two keys, then
// takes 5 out of the lists of 7 and 9, dropping a list left empty. The entry of 5 goes last
// because the loop is reading it.
void PhysicsWorld::Impl::ForgetIgnored(uint64_t id) {
    const auto it = ignoredWith.find(id);
    if (it == ignoredWith.end()) return;
    for (uint64_t other : it->second) {
        ignored.erase(PairKey(id, other));
        if (const auto o = ignoredWith.find(other); o != ignoredWith.end()) {
            std::erase(o->second, id);
            if (o->second.empty()) ignoredWith.erase(o);
        }
    }
    ignoredWith.erase(it);
}

}  // namespace hb
