// Contact and trigger begins: manifolds scanned after each step, compared with the step before.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

GameObject* Contact::otherColliderObject() const {
    const Collider* c = otherCollider.Get();
    return c ? &c->gameObject() : nullptr;
}

namespace {
bool Receives(const Collider* c) { return c && c->IsAlive() && c->isActiveAndEnabled(); }

// Every live component on the collider's object and, if different, on its body's object.
template <class F>
void ForEachReceiver(Collider& self, Rigidbody* body, F&& f) {
    GameObject* objects[2] = {&self.gameObject(), body ? &body->gameObject() : nullptr};
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (GameObject* o : objects) {
        if (!o) continue;
        for (std::size_t k = 0; k < o->components().size(); ++k) {
            Component* c = o->components()[k].get();
            if (c->isActiveAndEnabled() && !c->IsDestroyed()) f(*c);
        }
    }
}
}  // namespace

void PhysicsWorld::Impl::CollectContacts() {
    current.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const auto* i0 = static_cast<const ObjectInfo*>(m->getBody0()->getUserPointer());
        const auto* i1 = static_cast<const ObjectInfo*>(m->getBody1()->getUserPointer());
        if (!i0 || !i1) continue;
        const bool trigger = i0->kind == ObjectKind::Trigger || i1->kind == ObjectKind::Trigger;
        // One record per collider pair of the manifold: its first touching point, else its first
        // point. A manifold of two single shapes is one pair whatever its points, so the sort
        // below has a third of the records it had with one per point.
        const std::size_t first = current.size();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            Collider* c0 = ColliderAt(*i0, p.m_index0);
            Collider* c1 = ColliderAt(*i1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->InstanceId() < c0->InstanceId();
            Collider* ca = swap ? c1 : c0;
            Collider* cb = swap ? c0 : c1;
            const bool touching = p.getDistance() <= 0.0f;
            PairRecord* same = nullptr;
            for (std::size_t j = first; j < current.size(); ++j)
                if (current[j].ca == ca && current[j].cb == cb) same = &current[j];
            if (same && (same->touching || !touching)) continue;
            PairRecord& r = same ? *same : current.emplace_back();
            r.ca = ca;
            r.cb = cb;
            r.a = ca->InstanceId();
            r.b = cb->InstanceId();
            r.point = p.getPositionWorldOnB();
            r.normalOnB = swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
            r.touching = touching;
            r.trigger = trigger;
        }
    }
    std::sort(current.begin(), current.end());
    // One record per pair across manifolds too (compound children may share one); it touches if
    // any of its points does (keep that point).
    std::size_t w = 0;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (w > 0 && current[w - 1].a == current[i].a && current[w - 1].b == current[i].b) {
            if (!current[w - 1].touching && current[i].touching) current[w - 1] = current[i];
            continue;
        }
        current[w++] = current[i];
    }
    current.resize(w);

    // A pair begins when it touches and was not in contact the step before; it stays in contact
    // while it has any point at all, so a resting pair does not begin again.
    begins.clear();
    std::size_t keep = 0;
    for (std::size_t i = 0; i < current.size(); ++i) {
        const bool before = std::binary_search(previous.begin(), previous.end(), current[i]);
        if (current[i].touching && !before) begins.push_back(current[i]);
        if (current[i].touching || before) current[keep++] = current[i];
    }
    current.resize(keep);
    previous.swap(current);
}

void PhysicsWorld::Impl::DispatchBegins() {
    if (begins.empty()) return;
    std::vector<PairRecord> list;
    list.swap(begins);
    auto pointVelocity = [&](Collider& c, const btVector3& at) {
        BodySlot* b = BodyOf(c);
        if (!b || !b->body) return btVector3(0, 0, 0);
        if (b->body->isKinematicObject()) return b->body->getVelocityInLocalPoint(at - b->body->getCenterOfMassPosition());
        return b->preVelocity + b->preAngular.cross(at - b->body->getCenterOfMassPosition());
    };
    auto describe = [&](Collider& self, Collider& other, const PairRecord& r, float sign) {
        BodySlot* otherBody = BodyOf(other);
        Contact c;
        c.thisCollider = &self;
        c.otherCollider = &other;
        c.otherBody = otherBody ? otherBody->rb : nullptr;
        c.otherObject = otherBody ? &otherBody->rb->gameObject() : &other.gameObject();
        c.point = ToGlm(r.point);
        c.normal = ToGlm(r.normalOnB * sign);
        c.relativeVelocity = ToGlm(pointVelocity(other, r.point) - pointVelocity(self, r.point));
        return c;
    };
    auto deliver = [&](const Contact& c, Collider& other, bool trigger) {
        Collider& self = *c.thisCollider;
        BodySlot* selfBody = BodyOf(self);
        ForEachReceiver(self, selfBody ? selfBody->rb : nullptr, [&](Component& comp) {
            if (trigger)
                comp.OnTriggerEnter(other);
            else
                comp.OnContact(c);
        });
    };
    // Both sides are described before either handler runs: a handler that destroys one side does
    // not take the begin from the other, which then finds the destroyed side's handles null (the
    // colliders themselves are freed only at the end of the frame).
    for (const PairRecord& r : list) {
        const Contact forA = describe(*r.ca, *r.cb, r, 1.0f);
        const Contact forB = describe(*r.cb, *r.ca, r, -1.0f);
        if (Receives(r.ca)) deliver(forA, *r.cb, r.trigger);
        if (Receives(r.cb)) deliver(forB, *r.ca, r.trigger);
    }
    list.clear();
    if (begins.empty()) begins.swap(list);  // keep the capacity
}

float PhysicsWorld::StaticPenetration(const Rigidbody& rb) const {
    const btRigidBody* body = rb.bulletBody();
    if (!body) return 0.0f;
    float deepest = 0.0f;
    const int n = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == body ? m->getBody1() : m->getBody1() == body ? m->getBody0() : nullptr;
        if (!other || !other->isStaticObject() || !other->hasContactResponse()) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) deepest = std::max(deepest, -m->getContactPoint(k).getDistance());
    }
    return deepest;
}

}  // namespace hb
