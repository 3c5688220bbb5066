// Sphere overlap and ray queries.
#include <algorithm>

#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

namespace {
// The layer is read from the object itself: a layer written since the last step counts at once.
bool Accepts(const btCollisionObject* o, uint32_t layerMask, bool includeTriggers) {
    const auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
    // An object with no broadphase handle is not in the collision world, and one with no
    // ObjectInfo cannot be traced to a collider.
    if (!o->getBroadphaseHandle() || !info) return false;
    // A body's object answers with the layer of the Rigidbody's GameObject, so the colliders that
    // make up its shape are accepted or refused together, whatever their own layers. A lone
    // collider answers with its own.
    const Component* owner = info->kind == ObjectKind::Body ? static_cast<const Component*>(info->body->rb)
                                                            : info->single ? info->single->collider : nullptr;
    if (!owner || (PhysicsLayers::Group(owner->gameObject().layer) & layerMask) == 0) return false;
    return includeTriggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// Gathers raw hits for OverlapSphere: a collider is added once per contact point, so found holds
// duplicates until the caller sorts and trims it.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl& impl;
    const btCollisionObject* query;
    uint32_t layerMask;
    bool includeTriggers;
    std::vector<Collider*> found;

    OverlapCollector(const PhysicsWorld::Impl& i, const btCollisionObject* q, uint32_t mask, bool triggers)
        : impl(i), query(q), layerMask(mask), includeTriggers(triggers) {}

    // The query's own layer is not asked: the mask alone decides (one-way filtering).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, includeTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are merely close, with a positive distance. Exactly 0
        // counts as touching.
        if (cp.getDistance() > 0.0f) return 0;
        // The query sphere can come in on either side, so the wrapper and index are taken from
        // whichever side is not the query.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* w = firstIsQuery ? w1 : w0;
        const int index = firstIsQuery ? index1 : index0;
        const auto* info = static_cast<const ObjectInfo*>(w->getCollisionObject()->getUserPointer());
        if (!info) return 0;
        // A negative index names no child; the index carried by the wrapper is used instead.
        if (Collider* c = impl.ColliderAt(*info, index >= 0 ? index : w->m_index)) found.push_back(c);
        return 0;
    }
};

// Adds to Bullet's closest-hit callback the one thing it does not keep: which child of a compound
// shape was hit.
struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
    uint32_t layerMask;
    bool includeTriggers;
    int childIndex = -1;
    RayCollector(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), includeTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, includeTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet calls this only for a hit no farther than the best so far, so overwriting the
        // index keeps it matched to the hit the base class stores. It is -1 when the shape gives
        // no child information.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
// Keeps the nearest hits in a fixed list (no allocation), nearest first.
struct AllHitsCollector : btCollisionWorld::RayResultCallback {
    struct Found {
        const btCollisionObject* object;
        int childIndex;
        float fraction;
        btVector3 normal;
    };
    // Upper bound on what RaycastAll can return, however large its output span is; beyond it the
    // farthest hits are dropped.
    static constexpr int Room = 32;
    Found found[Room];
    int count = 0;
    uint32_t layerMask;
    bool includeTriggers;
    AllHitsCollector(uint32_t mask, bool triggers) : layerMask(mask), includeTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, includeTriggers);
    }
    // Insertion into a sorted list: with 0.2 and 0.5 held, a hit at 0.3 stops at slot 1 and 0.5
    // moves to slot 2. Equal fractions stay in order of arrival.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        // The normal may arrive in the object's local space; only the rotation is applied to bring
        // it to world space.
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const Found f{r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, r.m_hitFraction,
                      normal};
        int at = count;
        while (at > 0 && found[at - 1].fraction > f.fraction) --at;
        // Reached only when the list is full and the new hit is no nearer than any held.
        if (at >= Room) return m_closestHitFraction;
        // On a full list the shift starts at the last slot, so the farthest hit is overwritten.
        for (int i = std::min(count, Room - 1); i > at; --i) found[i] = found[i - 1];
        found[at] = f;
        count = std::min(count + 1, Room);
        return m_closestHitFraction;  // stays 1: the whole ray is walked
    }
};
}  // namespace

int PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask, std::span<Collider*> out,
                                bool includeTriggers) {
    // Written as a negated comparison so that a NaN radius is refused along with a negative one.
    // The sum is non-finite if any coordinate is.
    if (out.empty() || !(radius >= 0.0f) || !std::isfinite(centre.x + centre.y + centre.z)) return 0;
    Impl& m = *impl_;
    m.SyncForQuery();
    // A radius of 0 is allowed and becomes a tiny sphere, which acts as a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // Never added to the world: contactTest takes it directly, so it can live on the stack with
    // its shape for this one call.
    btCollisionObject q;
    q.setCollisionShape(&sphere);
    q.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCollector cb(m, &q, layerMask, includeTriggers);
    m.world.contactTest(&q, cb);
    // Bullet reports per contact point and in no useful order: one entry per collider, creation order.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    // unique removes only neighbours, so it relies on the sort above.
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    // If out is too small, the lowest instance ids are kept, not the nearest colliders: 5 found
    // with room for 3 returns 3.
    const std::size_t count = std::min(cb.found.size(), out.size());
    std::copy_n(cb.found.begin(), count, out.begin());
    return static_cast<int>(count);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask, bool includeTriggers) {
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(origin.x + origin.y + origin.z)) return false;
    Impl& m = *impl_;
    m.SyncForQuery();
    // The ray needs a finite end point, so an infinite distance is cut to 1e6 units.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * reach);
    RayCollector cb(from, to, layerMask, includeTriggers);
    m.world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.m_collisionObject) return false;
    const auto* info = static_cast<const ObjectInfo*>(cb.m_collisionObject->getUserPointer());
    if (!info) return false;
    // From here hit is written even if no collider is found and the result is false; the earlier
    // returns leave it untouched.
    hit.collider = m.ColliderAt(*info, cb.childIndex);
    hit.rigidbody = hit.collider ? (m.BodyOf(*hit.collider) ? m.BodyOf(*hit.collider)->rb : nullptr) : nullptr;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = ToGlm(cb.m_hitNormalWorld);
    // The direction was normalised, so the fraction scales straight to units: 0.25 of a reach of
    // 10 is 2.5, whatever the length of direction.
    hit.distance = cb.m_closestHitFraction * reach;
    return hit.collider != nullptr;
}

// Fills out nearest first and returns how many entries were written; entries past that count are
// left as they were.
int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::span<RaycastHit> out,
                             uint32_t layerMask, bool includeTriggers) {
    const float len = glm::length(direction);
    if (out.empty() || !(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(origin.x + origin.y + origin.z)) return 0;
    Impl& m = *impl_;
    m.SyncForQuery();
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * reach);
    AllHitsCollector cb(layerMask, includeTriggers);
    m.world.rayTest(from, to, cb);
    int written = 0;
    for (int i = 0; i < cb.count && written < static_cast<int>(out.size()); ++i) {
        const AllHitsCollector::Found& f = cb.found[i];
        const auto* info = static_cast<const ObjectInfo*>(f.object->getUserPointer());
        Collider* collider = info ? m.ColliderAt(*info, f.childIndex) : nullptr;
        // A hit without a collider uses up no place in out, so written can fall behind i.
        if (!collider) continue;
        RaycastHit& hit = out[static_cast<std::size_t>(written++)];
        hit.collider = collider;
        hit.rigidbody = m.BodyOf(*collider) ? m.BodyOf(*collider)->rb : nullptr;
        // The collector stores only the fraction, so the point is worked out along the ray.
        hit.point = ToGlm(from.lerp(to, f.fraction));
        hit.normal = ToGlm(f.normal);
        hit.distance = f.fraction * reach;
    }
    return written;
}

}  // namespace hb
