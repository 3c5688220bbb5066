#include "engine/ragdoll/TargetTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/HeldContacts.h"

namespace hb {

HB_COMPONENT(TargetTracker, "TargetTracker", [](auto& f) {
    f.Field("commandedVelocity", &TargetTracker::commandedVelocity);
    f.Field("tracking", &TargetTracker::tracking);
    f.Field("maxAcceleration", &TargetTracker::maxAcceleration);
    f.Field("heldMass", &TargetTracker::heldMass, AtLeast(0));
    f.Field("turnWhileHeld", &TargetTracker::turnWhileHeld);
    f.Field("maxLag", &TargetTracker::maxLag);
    f.Field("maxGripGap", &TargetTracker::maxGripGap);
    f.Field("holdBackWhenCaught", &TargetTracker::holdBackWhenCaught);
    f.Field("chainGive", &TargetTracker::chainGive);
    f.Field("heldChainIterations", &TargetTracker::heldChainIterations);
    f.Field("heldChainLength", &TargetTracker::heldChainLength);
});

namespace {
btVector3 Inverse(const btVector3& v) {
    return {v.x() != 0 ? 1 / v.x() : 0, v.y() != 0 ? 1 / v.y() : 0, v.z() != 0 ? 1 / v.z() : 0};
}
}  // namespace

// Raises the passes of the held chain's joints, or (0) gives each back what it had.
void TargetTracker::SetChainIterations(int iterations) {
    if (iterations <= 0) {
        for (auto& [joint, own] : chain_)
            if (ConfigurableJoint* j = joint.Get()) j->solverIterations = own;
        chain_.clear();
        return;
    }
    auto raise = [&](ConfigurableJoint* j) {
        if (!j || j->IsDestroyed()) return;
        bool known = false;
        for (const auto& entry : chain_) known = known || entry.first.Get() == j;
        if (!known) chain_.emplace_back(Ref<ConfigurableJoint>(j), j->solverIterations);
        j->solverIterations = std::max(j->solverIterations, iterations);
    };
    const GameObject* object = &gameObject();
    for (int depth = 0; object && depth < heldChainLength; ++depth) {
        const GameObject* next = nullptr;
        for (const auto& component : object->components()) {
            auto* j = dynamic_cast<ConfigurableJoint*>(component.get());
            if (!j || j->IsDestroyed()) continue;
            raise(j);
            if (!next && j->connectedBody) next = &j->connectedBody->gameObject();
            // A held character: every one of its joints, since the passes beyond the world's
            // solve only the raised joints and would pull the others open.
            if (depth == 0 && j->connectedBody)
                if (ActiveRagdoll* body = j->connectedBody->GetComponentInParent<ActiveRagdoll>())
                    for (const Muscle& m : body->muscles) raise(m.joint.Get());
        }
        object = next;
    }
}

void TargetTracker::Restart() { target_ = TrackedPoint(); }

// A turning body is carried by its centre of mass, so a pull off it (a hand at the hilt) turns it
// about that point instead of fighting the carry; an unturnable one by its origin.
Vec3 TargetTracker::TrackedPoint() const {
    const Rigidbody* rb = GetComponent<Rigidbody>();
    if (turnWhileHeld && rb && rb->bulletBody()) return rb->worldCenterOfMass();
    return transform().position();
}

namespace {
constexpr float MaxComeBack = 2.0f;  // m/s a carry past its give comes back towards the body at most

bool Holds(const ConfigurableJoint& j) {
    return !j.IsDestroyed() && !j.broken() && j.connectedBody &&
           !(j.xMotion == ConfigurableJointMotion::Free && j.yMotion == ConfigurableJointMotion::Free &&
             j.zMotion == ConfigurableJointMotion::Free);
}
}  // namespace

// The widest-open of this body's own joints (its grip on what it carries), or gap 0 when none is.
TargetTracker::Grip TargetTracker::WidestGrip() const {
    Grip widest;
    for (const auto& component : gameObject().components()) {
        const auto* j = dynamic_cast<const ConfigurableJoint*>(component.get());
        if (!j || !Holds(*j)) continue;
        const Vec3 here = transform().TransformPoint(j->anchor);
        const Rigidbody& held = *j->connectedBody;
        const Vec3 there = held.transform().TransformPoint(j->connectedAnchor);
        const float gap = glm::length(here - there);
        const Vec3 inward = held.worldCenterOfMass() - there;
        if (gap <= widest.gap || glm::length(inward) < 1e-4f) continue;
        widest.gap = gap;
        widest.intoHeld = glm::normalize(inward);
    }
    return widest;
}

// For every body held through this one's joints (a whole held character along its own joints):
// how far the joints between it and this body's anchor have come apart, summed as one offset of
// the anchor from where it would be with all of them shut. A body caught on a wall opens its
// shoulder, not only the grip.
void TargetTracker::ChainStretches(std::vector<Stretch>& out) const {
    out.clear();
    struct Node {
        const Rigidbody* body;
        Vec3 gap;
        int joints;
    };
    std::vector<Node> known;
    const auto find = [&](const Rigidbody* b) -> const Node* {
        for (const Node& n : known)
            if (n.body == b) return &n;
        return nullptr;
    };
    for (const auto& component : gameObject().components()) {
        const auto* j = dynamic_cast<const ConfigurableJoint*>(component.get());
        if (!j || !Holds(*j) || find(j->connectedBody.Get())) continue;
        const Rigidbody& held = *j->connectedBody;
        const Vec3 here = transform().TransformPoint(j->anchor);
        const Vec3 there = held.transform().TransformPoint(j->connectedAnchor);
        known.push_back({&held, here - there, 1});
        const ActiveRagdoll* character = held.GetComponentInParent<ActiveRagdoll>();
        if (!character) continue;
        // Out along the character's joints from the limb in the hand (a tree: each pass reaches
        // at least one more limb until none is left).
        for (bool grew = true; grew;) {
            grew = false;
            for (const Muscle& m : character->muscles) {
                const ConfigurableJoint* joint = m.joint.Get();
                const Rigidbody* limb = joint ? joint->GetComponent<Rigidbody>() : nullptr;
                if (!limb || !Holds(*joint)) continue;
                const Rigidbody* parent = joint->connectedBody.Get();
                const Node* from = find(limb);
                const Node* to = find(parent);
                if (static_cast<bool>(from) == static_cast<bool>(to)) continue;
                const Vec3 onLimb = limb->transform().TransformPoint(joint->anchor);
                const Vec3 onParent = parent->transform().TransformPoint(joint->connectedAnchor);
                const Vec3 apart = onLimb - onParent;
                if (from) known.push_back({parent, from->gap + apart, from->joints + 1});
                else known.push_back({limb, to->gap - apart, to->joints + 1});
                grew = true;
            }
        }
    }
    for (const Node& n : known) out.push_back({n.gap, n.joints});
}

void TargetTracker::Hold() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    btRigidBody* b = rb ? rb->bulletBody() : nullptr;
    if (!b || b->isStaticOrKinematicObject()) return;
    const btVector3 inverseInertia = b->getInvInertiaDiagLocal();
    if (holding_ && b->getInvMass() == heldInverseMass_ &&
        inverseInertia == btVector3(heldInverseInertia_.x, heldInverseInertia_.y, heldInverseInertia_.z))
        return;
    ownInverseMass_ = b->getInvMass();
    ownInverseInertia_ = {inverseInertia.x(), inverseInertia.y(), inverseInertia.z()};
    const btVector3 heldInertia = turnWhileHeld ? Inverse(inverseInertia) : btVector3(0, 0, 0);
    b->setMassProps(heldMass > 0.0f ? heldMass : 1000.0f, heldInertia);
    heldInverseMass_ = b->getInvMass();
    const btVector3 held = b->getInvInertiaDiagLocal();
    heldInverseInertia_ = {held.x(), held.y(), held.z()};
    b->updateInertiaTensor();
    if (!turnWhileHeld) b->setAngularVelocity({0, 0, 0});
    holding_ = true;
}

void TargetTracker::Release() {
    if (!holding_) return;
    holding_ = false;
    Rigidbody* rb = GetComponent<Rigidbody>();
    btRigidBody* b = rb ? rb->bulletBody() : nullptr;
    // Unless the world has already put new mass settings on it (the game lightens a released sword).
    if (b && !b->isStaticOrKinematicObject() && ownInverseMass_ > 0.0f && b->getInvMass() == heldInverseMass_) {
        b->setMassProps(1.0f / ownInverseMass_, Inverse({ownInverseInertia_.x, ownInverseInertia_.y, ownInverseInertia_.z}));
        b->updateInertiaTensor();
    }
    if (rb) rb->SetVelocity(velocity_);
    SetChainIterations(0);
}

void TargetTracker::Yield(const Vec3& by) {
    const float length = glm::length(by);
    if (!holding_ || !(length > 1e-5f)) return;
    target_ += by;
    const Vec3 way = by / length;
    const float against = glm::dot(velocity_, way);
    if (against < 0.0f) velocity_ -= against * way;
}

void TargetTracker::OnPhysicsStep() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    // Carried at up to 20 m/s, the body would pass through a thin wall between two steps.
    if (btRigidBody* b = rb->bulletBody(); b && b->getCcdMotionThreshold() == 0.0f) {
        b->setCcdMotionThreshold(0.05f);
        b->setCcdSweptSphereRadius(0.05f);
    }
    if (!tracking) {
        Release();
        Restart();
        velocity_ = rb->velocity();
        // Frozen in place (stuck in a wall) it holds the hanging character as hard as when carried.
        if (rb->isKinematic && heldChainIterations > 0) SetChainIterations(heldChainIterations);
        else SetChainIterations(0);
        return;
    }
    const float dt = Time::fixedDeltaTime;
    if (!holding_) {
        Restart();
        velocity_ = rb->velocity();
    }
    Hold();
    if (heldChainIterations > 0) SetChainIterations(heldChainIterations);
    const Vec3 wanted(commandedVelocity.x, commandedVelocity.y, 0.0f);
    Vec3 change = wanted - velocity_;
    const float maxChange = maxAcceleration * dt;
    if (maxAcceleration > 0.0f && glm::length(change) > maxChange) change *= maxChange / glm::length(change);
    velocity_ += change;
    velocity_.z = 0.0f;
    const Grip grip = WidestGrip();
    // Pushed into what it carries while that is blocked (a body pressed into a floor): no further
    // that way.
    if (grip.gap > maxGripGap) {
        const float pressing = glm::dot(velocity_, grip.intoHeld);
        if (pressing > 0.0f) {
            velocity_ -= pressing * grip.intoHeld;
            target_ = TrackedPoint();
        }
    }
    // Pulled away from a body that does not follow (caught on a wall or under a ledge): once the
    // joints between the hilt and some limb have opened past their give, the carry goes no further
    // from that limb and comes back half the excess a step. The body's snag holds the carry back
    // instead of the hilt tearing out of the hand or the arm out of the shoulder; a drag along the
    // ground goes on, the shut joints pulling the body along. The limbs' own speeds are not used:
    // a limb wedged under a ledge shows the joint's pull on it as speed it never makes.
    if (holdBackWhenCaught) ChainStretches(stretches_);
    else stretches_.clear();
    // The widest past its give first; each leaves the carry no further from its limb. The grip
    // itself may open maxGripGap; the joints between the hilt and a limb further in
    // together chainGive (each has its few millimetres, and the hero is dragged through where his
    // body is a squeeze).
    const auto excessOf = [this](const Stretch& st) {
        const float give = st.joints == 1 ? maxGripGap : std::max(chainGive, maxGripGap * static_cast<float>(st.joints));
        return glm::length(st.gap) - give;
    };
    std::sort(stretches_.begin(), stretches_.end(),
              [&](const Stretch& a, const Stretch& b) { return excessOf(a) > excessOf(b); });
    for (const Stretch& st : stretches_) {
        const float excess = excessOf(st);
        if (excess <= 0.0f) break;

        const Vec3 way = glm::normalize(st.gap);
        // The carry's own way only: the blade's turning about its centre of mass comes from the
        // hand's pull, and taking it back through the carry flung the blade about.
        const float back = std::min(0.5f * excess / dt, MaxComeBack);
        const float opening = glm::dot(velocity_, way);
        if (opening > -back) {
            velocity_ -= (opening + back) * way;
            target_ = TrackedPoint();
        }
    }
    target_ += velocity_ * dt;
    target_.z = 0.0f;
    const Vec3 position = TrackedPoint();
    Vec3 gap = target_ - position;
    if (maxLag > 0.0f && glm::length(gap) > maxLag) {
        gap *= maxLag / glm::length(gap);
        target_ = position + gap;
    }
    // Against a wall, floor or ceiling it slides instead of pushing on (and the target with it).
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && rb->bulletBody()) {
        static thread_local std::vector<Vec3> away;
        FixedSurfacesTouching(*rb->bulletBody(), *world->bulletWorld()->getDispatcher(), away);
        if (!away.empty()) {
            velocity_ = WithoutPushInto(velocity_, away);
            gap = WithoutPushInto(gap, away);
            target_ = position + gap;
        }
    }
    // Gravity would pull it a step's fall off the path; the command already holds it up.
    const btRigidBody* b = rb->bulletBody();
    const Vec3 fall = b ? Vec3(b->getGravity().x(), b->getGravity().y(), b->getGravity().z()) * dt : Vec3(0.0f);
    // The target already holds this step's advance: the velocity that lands on it, i.e. the
    // command plus what closes the gap left from the steps before.
    rb->SetVelocity(gap / dt - fall);
    if (!turnWhileHeld) rb->SetAngularVelocity(Vec3(0.0f));
}

}  // namespace hb
