#include "engine/ragdoll/HeldContacts.h"

#include <btBulletDynamicsCommon.h>

namespace hb {

namespace {
constexpr float TouchDistance = 0.01f;  // m: a point this close counts as touching
}

void FixedSurfacesTouching(const btRigidBody& body, btDispatcher& dispatcher, std::vector<Vec3>& away) {
    away.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const bool first = m->getBody0() == &body;
        if (!first && m->getBody1() != &body) continue;
        const btCollisionObject* other = first ? m->getBody1() : m->getBody0();
        if (!other->isStaticObject() || !other->hasContactResponse()) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > TouchDistance) continue;
            // The normal on body 1 points towards body 0.
            const btVector3 d = first ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
            away.emplace_back(d.x(), d.y(), d.z());
        }
    }
}

Vec3 WithoutPushInto(Vec3 v, const std::vector<Vec3>& away) {
    // Twice round: taking one push out can add to another's in a corner.
    for (int pass = 0; pass < 2; ++pass)
        for (const Vec3& n : away)
            if (const float into = glm::dot(v, n); into < 0.0f) v -= into * n;
    return v;
}

}  // namespace hb
