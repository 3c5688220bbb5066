#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

namespace {
PhysicsWorld* current = nullptr;
// Physics components enabled while no world existed; the next world adopts them.
std::vector<Component*> waiting;
const Statics::Registration reset{[] {
    current = nullptr;
    waiting.clear();
}};

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    world.setGravity(gravity);
    world.setForceUpdateAllAabbs(false);  // statics are refreshed when they move
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.getSolverInfo().m_numIterations = 10;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) RemoveConstraint(*j);
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->object) world.removeCollisionObject(c->object.get());
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    current = this;
    std::vector<Component*> adopt;
    adopt.swap(waiting);
    for (Component* c : adopt) {
        if (auto* rb = dynamic_cast<Rigidbody*>(c)) Add(*rb);
        else if (auto* col = dynamic_cast<Collider*>(c)) Add(*col);
        else if (auto* j = dynamic_cast<ConfigurableJoint*>(c)) Add(*j);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world wait for the next one.
    for (auto& b : impl_->bodies) {
        b->rb->world_ = nullptr;
        b->rb->slot_ = nullptr;
        if (b->rb->isActiveAndEnabled()) waiting.push_back(b->rb);
    }
    for (auto& c : impl_->colliders) {
        c->collider->world_ = nullptr;
        c->collider->slot_ = nullptr;
        if (c->collider->isActiveAndEnabled()) waiting.push_back(c->collider);
    }
    for (auto& j : impl_->joints) {
        j->joint->world_ = nullptr;
        j->joint->slot_ = nullptr;
        if (j->joint->isActiveAndEnabled()) waiting.push_back(j->joint);
    }
    impl_.reset();
    if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::Wait(Component& c) {
    if (std::find(waiting.begin(), waiting.end(), &c) == waiting.end()) waiting.push_back(&c);
}
void PhysicsWorld::StopWaiting(Component& c) { std::erase(waiting, &c); }

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.world_) return;
    auto s = std::make_unique<BodySlot>();
    s->rb = &rb;
    s->info.kind = ObjectKind::Body;
    s->info.body = s.get();
    rb.world_ = this;
    rb.slot_ = s.get();
    impl_->bodies.push_back(std::move(s));
    impl_->structureDirty = true;  // colliders already in place may move into its compound
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (rb.world_ == this) impl_->RemoveBodySlot(rb);
}

void PhysicsWorld::Add(Collider& c) {
    if (c.world_) return;
    auto s = std::make_unique<ColliderSlot>();
    s->collider = &c;
    c.world_ = this;
    c.slot_ = s.get();
    impl_->colliders.push_back(std::move(s));
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ == this) impl_->RemoveColliderSlot(c);
}

void PhysicsWorld::Add(ConfigurableJoint& j) {
    if (j.world_) return;
    auto s = std::make_unique<JointSlot>();
    s->joint = &j;
    j.world_ = this;
    j.slot_ = s.get();
    impl_->joints.push_back(std::move(s));
}

void PhysicsWorld::Remove(ConfigurableJoint& j) {
    if (j.world_ != this) return;
    auto& list = impl_->joints;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s->joint == &j; });
    if (it != list.end()) {
        impl_->RemoveConstraint(**it);
        list.erase(it);
    }
    j.world_ = nullptr;
    j.slot_ = nullptr;
}

void PhysicsWorld::Sync() { impl_->Sync(); }

void PhysicsWorld::Prepare(Rigidbody& rb) {
    BodySlot* bs = rb.slot_;
    if (!bs || rb.world_ != this) return;
    if (!bs->body || bs->shapeDirty || !bs->inWorld || impl_->structureDirty) impl_->Sync();
    if (bs->body) impl_->ApplyBodyParams(*bs, false);
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    m.Sync();
    for (std::size_t i = 0; i < m.preSteps.size(); ++i) {
        auto fn = m.preSteps[i].fn;  // the callback may remove itself
        if (fn) fn(dt);
    }
    m.GuardNonFinite();  // state poked directly (pre-step forces) must not reach the solver
    m.world.stepSimulation(dt, 0);
    ++m.steps;
    m.GuardNonFinite();
    m.WriteBack();
    m.CheckBrokenJoints();
    m.CollectContacts();
    m.DispatchBegins();
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodySlot* bs : writeOrder) {
        bs->wroteBack = false;
        if (!bs->inWorld || !bs->IsDynamic()) continue;
        const bool parentMoved = bs->parentBody && bs->parentBody->wroteBack;
        if (!bs->body->isActive() && !parentMoved) continue;
        const btTransform obj = bs->body->getWorldTransform() * bs->offset.inverse();
        bs->rb->transform().SetPositionAndRotation(ToGlm(obj.getOrigin()), ToGlm(obj.getRotation()));
        bs->wroteBack = true;
    }
    // After all writes, so a parent's write does not read as a teleport of its child.
    for (BodySlot* bs : writeOrder)
        if (bs->wroteBack) bs->stamp = bs->rb->transform().WorldChangeStamp();
}

void PhysicsWorld::Impl::Freeze(BodySlot& bs, const char* why) {
    if (!bs.warned) {
        bs.warned = true;
        Log::Warning("physics: the body of '" + bs.rb->gameObject().name + "' " + why + "; it is frozen");
    }
    if (bs.frozen) return;
    bs.frozen = true;
    const Transform& t = bs.rb->transform();
    btTransform pose = Pose(t.position(), t.rotation()) * bs.offset;
    if (!Finite(pose.getOrigin())) pose = btTransform::getIdentity();
    bs.body->setCenterOfMassTransform(pose);
    bs.body->setLinearVelocity({0, 0, 0});
    bs.body->setAngularVelocity({0, 0, 0});
    bs.body->clearForces();
    ApplyBodyParams(bs, true);
    bs.motion.setWorldTransform(pose);
}

void PhysicsWorld::Impl::GuardNonFinite() {
    for (auto& up : bodies) {
        BodySlot& bs = *up;
        if (!bs.inWorld || !bs.IsDynamic()) continue;
        const btRigidBody& b = *bs.body;
        const btTransform& t = b.getWorldTransform();
        const btQuaternion q = t.getRotation();
        const bool ok = Finite(t.getOrigin()) && std::isfinite(q.x() + q.y() + q.z() + q.w()) &&
                        Finite(b.getLinearVelocity()) && Finite(b.getAngularVelocity()) &&
                        Finite(b.getTotalForce()) && Finite(b.getTotalTorque());
        if (!ok) Freeze(bs, "became non-finite");
    }
}

Vec3 PhysicsWorld::gravity() const { return ToGlm(impl_->gravity); }

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->gravity = ToBt(g);
    impl_->world.setGravity(impl_->gravity);
    for (auto& b : impl_->bodies)
        if (b->body) impl_->ApplyBodyParams(*b, true);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    const auto key = PairKey(a.InstanceId(), b.InstanceId());
    if (ignore)
        impl_->ignored.insert(key);
    else
        impl_->ignored.erase(key);
    // Pairs that already exist must be dropped or found again.
    for (Collider* c : {&a, &b}) {
        if (!c->slot_ || c->world_ != this) continue;
        if (c->slot_->object) c->slot_->layer = -1;
        if (c->slot_->member && c->slot_->body) c->slot_->body->layer = -1;
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    const auto key = PairKey(a.InstanceId(), b.InstanceId());
    return impl_->ignored.count(key) > 0;
}

int PhysicsWorld::AddPreStepCallback(PreStep callback, int order) {
    const int id = impl_->nextPreStepId++;
    auto& list = impl_->preSteps;
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const PreStepEntry& e) { return o < e.order; });
    list.insert(at, PreStepEntry{id, order, std::move(callback)});
    return id;
}

void PhysicsWorld::RemovePreStepCallback(int id) {
    std::erase_if(impl_->preSteps, [&](const PreStepEntry& e) { return e.id == id; });
}

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() const { return &impl_->world; }
int PhysicsWorld::stepCount() const { return impl_->steps; }

}  // namespace hb
