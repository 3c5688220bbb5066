// After the world's step: joints the solver left open are closed and limbs are pushed out of fixed
// geometry, by moving the bodies (position projection, solved a few passes over the whole body).
#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HeldContacts.h"
#include "engine/ragdoll/LimbBodies.h"
#include "engine/ragdoll/TargetTracker.h"

namespace hb {
using namespace ragdoll;

namespace {
constexpr int Passes = 8;             // over joints and contacts; a body's chain is six joints long
constexpr float MovedAgain = 0.005f;  // m: a limb moved this far is looked at again for contacts

Vec3 Mul(const Vec3& a, const Vec3& b) { return a * b; }
}  // namespace

void ActiveRagdoll::Project(float) {
    if (!projectJoints || !prepared_ || mode != RagdollMode::Active || kinematicApplied_ || Asleep()) return;
    // Only a body hanging from its anchor (carried, or the anchor stuck fast): standing and
    // falling, nothing pulls the chain harder than its solver holds.
    const Rigidbody* anchor = swingAnchor.Get();
    if (!anchor || !(anchor->isKinematic || CarriedBySwingAnchor())) return;
    if (!GatherProjection()) return;
    projContacts_.clear();
    for (std::size_t i = 0; i < muscles.size(); ++i) FindStaticContacts(static_cast<int>(i));
    // Only a body pressed into geometry holds the carry back; one merely slow to follow (lifted
    // off the ground) is pulled after it by the anchor's own weight.
    ProjectedBody& held = projBodies_[muscles.size()];
    if (projContacts_.empty() && held.body && held.weight != Vec3(0.0f))
        held.weight = held.body->getInvMass() * ToGlm(held.body->getLinearFactor());
    SolveProjection();
    // Moves can put a limb into geometry it did not touch: once more for those.
    bool again = false;
    for (std::size_t i = 0; i < muscles.size(); ++i) {
        ProjectedBody& pb = projBodies_[i];
        if (!pb.body || glm::length(pb.at - pb.start) < MovedAgain) continue;
        btTransform t = pb.body->getWorldTransform();
        t.setOrigin(ToBt(pb.at));
        pb.body->setWorldTransform(t);
        const std::size_t before = projContacts_.size();
        FindStaticContacts(static_cast<int>(i));
        again = again || projContacts_.size() > before;
    }
    if (again) SolveProjection();
    ApplyProjection();
}

// The bodies (every limb, then the held anchor) and the joints between them; false when nothing
// holds together.
bool ActiveRagdoll::GatherProjection() {
    const std::size_t n = muscles.size();
    projBodies_.assign(n + 1, ProjectedBody{});
    projJoints_.clear();
    const auto take = [&](std::size_t i, Rigidbody* rb, float lightest) {
        btRigidBody* b = rb && rb->isActiveAndEnabled() ? rb->bulletBody() : nullptr;
        if (!b) return;
        ProjectedBody& pb = projBodies_[i];
        pb.body = b;
        pb.start = pb.at = ToGlm(b->getCenterOfMassPosition());
        if (rb->isKinematic || b->isStaticOrKinematicObject() || b->getInvMass() <= 0.0f) return;
        const float inverse = lightest > 0.0f ? std::max(b->getInvMass(), 1.0f / lightest) : b->getInvMass();
        pb.weight = inverse * ToGlm(b->getLinearFactor());
    };
    for (std::size_t i = 0; i < n; ++i) take(i, muscles[i].rigidbody.Get(), 0.0f);
    Rigidbody* held = swingAnchor.Get();
    take(n, held, heldProjectionMass);
    heldAway_.clear();
    if (projBodies_[n].body && world_)
        FixedSurfacesTouching(*projBodies_[n].body, *world_->bulletWorld()->getDispatcher(), heldAway_);
    const auto join = [&](const ConfigurableJoint& j, int a, int b) {
        const btGeneric6DofSpring2Constraint* c = Holds(&j) ? j.bulletConstraint() : nullptr;
        if (!c || a < 0 || b < 0 || !projBodies_[a].body || !projBodies_[b].body) return;
        ProjectedJoint pj;
        pj.a = a;
        pj.b = b;
        pj.onA = ToGlm(projBodies_[a].body->getWorldTransform().getBasis() * c->getFrameOffsetA().getOrigin());
        pj.onB = ToGlm(projBodies_[b].body->getWorldTransform().getBasis() * c->getFrameOffsetB().getOrigin());
        projJoints_.push_back(pj);
    };
    for (std::size_t i = 0; i < n; ++i)
        if (const ConfigurableJoint* j = muscles[i].joint.Get())
            join(*j, static_cast<int>(i), FindMuscle(j->connectedBody.Get()));
    if (held)
        for (const auto& component : held->gameObject().components())
            if (const auto* j = dynamic_cast<const ConfigurableJoint*>(component.get()))
                join(*j, static_cast<int>(n), FindMuscle(j->connectedBody.Get()));
    for (ProjectedJoint& pj : projJoints_) {
        const Vec3 d = projBodies_[pj.a].at + pj.onA - projBodies_[pj.b].at - pj.onB;
        if (glm::length(d) > jointSlack) pj.opened = glm::normalize(d);
    }
    return !projJoints_.empty();
}

// What the limb touches in fixed solid geometry (static colliders; triggers and moving bodies left
// out) deeper than the slack, as it stands now.
void ActiveRagdoll::FindStaticContacts(int body) {
    struct Found final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* limb = nullptr;
        btVector3 centre{0, 0, 0};
        int body = -1;
        float slack = 0.0f;
        std::vector<ProjectedContact>* out = nullptr;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ContactResultCallback::needsCollision(proxy)) return false;
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o && o->isStaticObject() && o->hasContactResponse();
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() >= -slack) return 0;
            const bool limbFirst = w0->getCollisionObject() == limb;
            const btVector3 away = limbFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            const btVector3 onLimb = limbFirst ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB();
            const btVector3 onStatic = limbFirst ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA();
            if (away.length2() < 1e-12f) return 0;
            out->push_back({body, ToGlm(onLimb - centre), ToGlm(onStatic), ToGlm(away.normalized()), 0.0f});
            return 0;
        }
    };
    const ProjectedBody& pb = projBodies_[body];
    if (!pb.body || pb.weight == Vec3(0.0f) || !world_) return;
    const btBroadphaseProxy* proxy = pb.body->getBroadphaseHandle();
    if (!proxy) return;
    Found found;
    found.limb = pb.body;
    found.centre = ToBt(pb.at);
    found.body = body;
    found.slack = contactSlack;
    found.out = &projContacts_;
    found.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    found.m_collisionFilterMask = proxy->m_collisionFilterMask;
    world_->bulletWorld()->contactTest(pb.body, found);
}

// Gauss-Seidel over the joints (out along the body and back) and then the contacts, a few passes:
// the contacts last, so a limb is left out of the wall even where the joints cannot all shut.
void ActiveRagdoll::SolveProjection() {
    for (int pass = 0; pass < Passes; ++pass) {
        const auto shut = [&](const ProjectedJoint& pj) {
            ProjectedBody& a = projBodies_[pj.a];
            ProjectedBody& b = projBodies_[pj.b];
            const Vec3 d = a.at + pj.onA - b.at - pj.onB;
            const float length = glm::length(d);
            if (length <= jointSlack) return;
            const Vec3 u = d / length;
            const float w = glm::dot(u, Mul(a.weight, u)) + glm::dot(u, Mul(b.weight, u));
            if (w <= 1e-9f) return;
            const float excess = length - jointSlack;
            const auto move = [&](int body, Vec3 by) {
                // The held anchor gives way, but never into a wall it touches (its hilt would go in).
                if (body == static_cast<int>(muscles.size()) && !heldAway_.empty()) by = WithoutPushInto(by, heldAway_);
                projBodies_[body].at += by;
            };
            move(pj.a, -excess / w * Mul(a.weight, u));
            move(pj.b, excess / w * Mul(b.weight, u));
        };
        for (const ProjectedJoint& pj : projJoints_) shut(pj);
        for (auto it = projJoints_.rbegin(); it != projJoints_.rend(); ++it) shut(*it);
        for (ProjectedContact& c : projContacts_) {
            ProjectedBody& limb = projBodies_[c.body];
            const float depth = -glm::dot(limb.at + c.onLimb - c.onStatic, c.out);
            const float push = std::min(depth - contactSlack, maxPushOut - c.pushed);
            const float w = glm::dot(c.out, Mul(limb.weight, c.out));
            if (push <= 0.0f || w <= 1e-9f) continue;
            limb.at += push / w * Mul(limb.weight, c.out);
            c.pushed += push;
        }
    }
}

// Moves the bodies, takes out the velocities that opened a joint or go into a surface (both
// inelastic: nothing is thrown), and tells the held anchor's carry it was held back.
void ActiveRagdoll::ApplyProjection() {
    for (const ProjectedJoint& pj : projJoints_) {
        if (pj.opened == Vec3(0.0f)) continue;
        ProjectedBody& a = projBodies_[pj.a];
        ProjectedBody& b = projBodies_[pj.b];
        const Vec3 u = pj.opened;
        const float w = glm::dot(u, Mul(a.weight, u)) + glm::dot(u, Mul(b.weight, u));
        const float opening = glm::dot(ToGlm(a.body->getLinearVelocity() - b.body->getLinearVelocity()), u);
        if (w <= 1e-9f || opening <= 0.0f) continue;
        const float impulse = opening / w;
        a.body->setLinearVelocity(a.body->getLinearVelocity() - ToBt(impulse * Mul(a.weight, u)));
        b.body->setLinearVelocity(b.body->getLinearVelocity() + ToBt(impulse * Mul(b.weight, u)));
    }
    for (const ProjectedContact& c : projContacts_) {
        if (c.pushed <= 0.0f) continue;
        btRigidBody* body = projBodies_[c.body].body;
        const float into = glm::dot(ToGlm(body->getLinearVelocity()), c.out);
        if (into < 0.0f) body->setLinearVelocity(body->getLinearVelocity() - ToBt(into * c.out));
    }
    for (std::size_t i = 0; i < projBodies_.size(); ++i) {
        ProjectedBody& pb = projBodies_[i];
        if (!pb.body) continue;
        btTransform t = pb.body->getWorldTransform();
        const Vec3 by = pb.at - pb.start;
        if (ToGlm(t.getOrigin()) == pb.at && by == Vec3(0.0f)) continue;
        t.setOrigin(ToBt(pb.at));
        pb.body->setWorldTransform(t);
        pb.body->setInterpolationWorldTransform(t);
        if (by == Vec3(0.0f)) continue;
        pb.body->activate();
        if (i == muscles.size())
            if (TargetTracker* carry = swingAnchor->GetComponent<TargetTracker>()) carry->Yield(by);
    }
}

}  // namespace hb
