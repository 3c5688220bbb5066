/*
 * Keeps a Bullet world in step with the scene's components and carries the simulated poses back to
 * them. A component that joins gets a heap-allocated slot; Add only makes the slot, and a later
 * Sync, which Prepare can also trigger, gives it its Bullet side. FixedStep fixes the order: sync,
 * pre-step callbacks, a finite check, Bullet's step, post-step callbacks, a second finite check,
 * write-back, then contact handlers. Components without a world sit in a static list that the next
 * world's constructor drains and a dying world refills. A component holds a raw pointer to its
 * slot, so that pointer must be cleared before the slot is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CpuClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

namespace {
PhysicsWorld* current = nullptr;
// Physics components enabled while no world existed; the next world adopts them.
std::vector<PhysicsComponent*> waiting;
// Both statics hold raw pointers, so this forgets the world and the waiting components without
// freeing them.
const Statics::Registration reset{[] {
    current = nullptr;
    waiting.clear();
}};

// Lowest order first, ties in registration order.
void InsertPreStep(std::vector<PreStepEntry>& list, PreStepEntry e) {
    const int order = e.order;
    // upper_bound lands after the entries of equal order: adding order 5 to 0, 5, 5, 10 puts it at
    // index 3, just before the 10.
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const PreStepEntry& x) { return o < x.order; });
    list.insert(at, std::move(e));
}

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

bool StateFinite(const btRigidBody& b) {
    const btTransform& t = b.getWorldTransform();
    // One NaN or infinite component makes the sum below non-finite (opposite infinities give NaN),
    // so a single test covers the whole quaternion.
    const btQuaternion q = t.getRotation();
    return Finite(t.getOrigin()) && std::isfinite(q.x() + q.y() + q.z() + q.w()) && Finite(b.getLinearVelocity()) &&
           Finite(b.getAngularVelocity()) && Finite(b.getTotalForce()) && Finite(b.getTotalTorque());
}
}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    world.setGravity(gravity);
    world.setForceUpdateAllAabbs(false);  // statics are refreshed when they move
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.getSolverInfo().m_numIterations = 10;
    GameObject::AddHierarchyListener(this);
}

PhysicsWorld::Impl::~Impl() {
    GameObject::RemoveHierarchyListener(this);
    // Constraints go first because they refer to the bodies removed after them.
    for (auto& j : joints) RemoveConstraint(*j);
    // Everything leaves in one batch, as a destroyed level does.
    for (auto& b : bodies) Leave(*b);
    // Only colliders with a Bullet object of their own are queued here, and the leaving flag keeps
    // one from being queued twice.
    for (auto& c : colliders)
        if (c->object && !c->info.leaving) {
            c->info.leaving = true;
            leavingObjects.push_back(c.get());
        }
    FlushLeaving();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    current = this;
    std::vector<PhysicsComponent*> adopt;
    // Swapping empties the static list before the first Add, so the loop walks a private copy that
    // Wait and StopWaiting cannot change.
    adopt.swap(waiting);
    for (PhysicsComponent* c : adopt) Add(*c);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world wait for the next one (removed slots have none).
    auto release = [](PhysicsComponent* c, auto*& slot) {
        if (!c) return;
        c->world_ = nullptr;
        slot = nullptr;
        if (c->isActiveAndEnabled()) waiting.push_back(c);
    };
    for (auto& b : impl_->bodies)
        if (b->rb) release(b->rb, b->rb->slot_);
    for (auto& c : impl_->colliders)
        if (c->collider) release(c->collider, c->collider->slot_);
    for (auto& j : impl_->joints)
        if (j->joint) release(j->joint, j->joint->slot_);
    impl_.reset();
    // A newer world may have taken over as current, and destroying an older one must not clear it.
    if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() { return current; }

void PhysicsWorld::Wait(PhysicsComponent& c) {
    if (std::find(waiting.begin(), waiting.end(), &c) == waiting.end()) waiting.push_back(&c);
}
// The list does not own its components, so one that goes away while waiting has to be taken out or
// the next world would adopt a dangling pointer.
void PhysicsWorld::StopWaiting(PhysicsComponent& c) {
    if (!waiting.empty()) std::erase(waiting, &c);
}

void PhysicsWorld::Add(PhysicsComponent& c) {
    if (c.world_) return;
    c.world_ = this;
    Impl& m = *impl_;
    switch (c.kind_) {
        case PhysicsComponent::Kind::Body: {
            auto& rb = static_cast<Rigidbody&>(c);
            // Slots are held by unique_ptr, so the raw pointers to them stay valid when the vector
            // grows.
            auto s = std::make_unique<BodySlot>();
            s->rb = &rb;
            s->info.kind = ObjectKind::Body;
            s->info.body = s.get();
            rb.slot_ = s.get();
            m.bodies.push_back(std::move(s));
            m.QueueTree(rb.gameObject());  // colliders already in place may move into its compound
            m.writeOrderDirty = true;
            break;
        }
        case PhysicsComponent::Kind::Collider: {
            auto& col = static_cast<Collider&>(c);
            auto s = std::make_unique<ColliderSlot>();
            s->collider = &col;
            col.slot_ = s.get();
            m.Queue(*s);
            m.colliders.push_back(std::move(s));
            break;
        }
        case PhysicsComponent::Kind::Joint: {
            auto& j = static_cast<ConfigurableJoint&>(c);
            auto s = std::make_unique<JointSlot>();
            s->joint = &j;
            j.slot_ = s.get();
            m.joints.push_back(std::move(s));
            break;
        }
    }
}

void PhysicsWorld::Remove(PhysicsComponent& c) {
    if (c.world_ != this) return;
    switch (c.kind_) {
        case PhysicsComponent::Kind::Body: impl_->RemoveBodySlot(static_cast<Rigidbody&>(c)); break;
        case PhysicsComponent::Kind::Collider: impl_->RemoveColliderSlot(static_cast<Collider&>(c)); break;
        case PhysicsComponent::Kind::Joint: impl_->RemoveJointSlot(static_cast<ConfigurableJoint&>(c)); break;
    }
}

// A pair can be ignored before either collider joins a world, so its entry may sit in the current
// world while c.world() is null or another world. Both are cleaned, once if they are the same.
void PhysicsWorld::Forget(Collider& c) {
    PhysicsWorld* own = c.world();
    if (own) own->impl_->ForgetIgnored(c.InstanceId());
    if (current && current != own) current->impl_->ForgetIgnored(c.InstanceId());
}

void PhysicsWorld::Sync() { impl_->Sync(); }

void PhysicsWorld::Prepare(Rigidbody& rb) {
    BodySlot* bs = rb.slot_;
    if (!bs || rb.world() != this) return;
    // Sync covers the whole world, so it runs only if this body is unbuilt, changed or outside the
    // world, or if anything is pending. The body may still be null afterwards, hence the second
    // test.
    if (!bs->body || bs->shapeDirty || !bs->inWorld || !impl_->pending.empty()) impl_->Sync();
    if (bs->body) impl_->ApplyBodyParams(*bs, false);
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    const double t0 = SteadySeconds();
    m.Sync();
    const double t1 = SteadySeconds();
    m.preSteps.Run(dt);
    const double t2 = SteadySeconds();
    m.GuardNonFinite();  // state poked directly (pre-step forces) must not reach the solver
    const double t3 = SteadySeconds();
    // Zero substeps makes Bullet advance by exactly dt in one step, with no internal time
    // accumulator or interpolation.
    m.world.stepSimulation(dt, 0);
    const double t4 = SteadySeconds();
    ++m.steps;
    m.postSteps.Run(dt);
    const double t45 = SteadySeconds();
    // Bullet moved only the awake bodies (a non-finite one never falls asleep: its speed never
    // drops under the threshold).
    for (auto& up : m.bodies) {
        if (!up->inWorld || !up->IsDynamic() || !up->body->isActive()) continue;
        ++m.times.awakeBodies;
        if (!StateFinite(*up->body)) m.Freeze(*up, "became non-finite");
    }
    // This comes after the finite check because Freeze restores the pose held by the scene
    // transform, which must not have been overwritten with the bad one.
    m.WriteBack();
    m.CheckBrokenJoints();
    m.CollectContacts();
    const double t5 = SteadySeconds();
    m.times.preSteps += (t2 - t1) + (t45 - t4);
    m.times.bullet += t4 - t3;
    m.times.step += (t5 - t0);
    // Handlers run last, when the loops over bodies and the contact collection are finished, and
    // their time is left out of times.step.
    m.DispatchBegins();  // game code: the contact handlers
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodySlot* bs : writeOrder) {
        bs->wroteBack = false;
        if (!bs->inWorld || !bs->IsDynamic()) continue;
        // A sleeping child is written too when its parent moved, or the hierarchy would carry its
        // transform away from its body. This reads the parent's flag from the same pass, so
        // parents must precede children in writeOrder.
        const bool parentMoved = bs->parentBody && bs->parentBody->wroteBack;
        if (!bs->body->isActive() && !parentMoved) continue;
        // The body's pose is the object's pose times offset, so the inverse leads back: unrotated,
        // with an offset of 0.5 up, a body at height 2 puts its object at 1.5.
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

// A frozen body whose transform is set to a finite pose again (a level reset) moves on from rest.
void PhysicsWorld::Impl::Thaw(BodySlot& bs, const btTransform& pose) {
    // Clearing both flags lets a later failure freeze the body and log again.
    bs.frozen = false;
    bs.warned = false;
    bs.body->setCenterOfMassTransform(pose);
    bs.body->setInterpolationWorldTransform(pose);
    bs.motion.setWorldTransform(pose);
    bs.body->setLinearVelocity({0, 0, 0});
    bs.body->setAngularVelocity({0, 0, 0});
    bs.body->clearForces();
    ApplyBodyParams(bs, true);
}

void PhysicsWorld::Impl::GuardNonFinite() {
    // Sleeping bodies are checked as well, unlike after the step, because a callback can write bad
    // state into any of them.
    for (auto& up : bodies) {
        BodySlot& bs = *up;
        if (bs.inWorld && bs.IsDynamic() && !StateFinite(*bs.body)) Freeze(bs, "became non-finite");
    }
}

Vec3 PhysicsWorld::gravity() const { return ToGlm(impl_->gravity); }

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->gravity = ToBt(g);
    impl_->world.setGravity(impl_->gravity);
    for (auto& b : impl_->bodies)
        if (b->rb && b->body) impl_->ApplyBodyParams(*b, true);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b || a.IsDestroyed() || b.IsDestroyed()) return;
    const uint64_t ia = a.InstanceId(), ib = b.InstanceId();
    const auto key = PairKey(ia, ib);
    auto& with = impl_->ignoredWith;
    if (ignore) {
        // A repeated call stops here, so the per-collider lists hold no duplicates. Ignoring ids 7
        // and 9 stores one key, plus 9 under 7 and 7 under 9.
        if (!impl_->ignored.insert(key).second) return;
        with[ia].push_back(ib);
        with[ib].push_back(ia);
    } else {
        if (impl_->ignored.erase(key) == 0) return;
        for (auto [from, to] : {std::pair{ia, ib}, std::pair{ib, ia}}) {
            auto& list = with[from];
            std::erase(list, to);
            if (list.empty()) with.erase(from);
        }
    }
    // Pairs that already exist must be dropped or found again.
    for (Collider* c : {&a, &b}) {
        if (!c->slot_ || c->world_ != this) continue;
        // -1 is no valid layer, so the stored value no longer matches the real one and the object
        // is due for refiltering. A collider inside a compound has its body's layer reset instead.
        if (c->slot_->object) c->slot_->layer = -1;
        if (c->slot_->member && c->slot_->body) c->slot_->body->layer = -1;
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    const auto key = PairKey(a.InstanceId(), b.InstanceId());
    return impl_->ignored.count(key) > 0;
}

std::size_t PhysicsWorld::IgnoredPairCount() const { return impl_->ignored.size(); }

void physics_detail::StepCallbacks::Run(float dt) {
    running = true;
    // The list keeps its size during the loop: additions wait in added and removals only blank fn.
    // A callback removed by an earlier one is therefore skipped in this same run, and a new one
    // first runs in the next.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto fn = list[i].fn;  // the callback may remove itself: held while it runs
        if (fn) (*fn)(dt);
    }
    running = false;
    std::erase_if(list, [](const PreStepEntry& e) { return !e.fn; });
    for (PreStepEntry& e : added) InsertPreStep(list, std::move(e));
    added.clear();
}

void physics_detail::StepCallbacks::Add(PreStepEntry e) {
    if (running) added.push_back(std::move(e));
    else InsertPreStep(list, std::move(e));
}

void physics_detail::StepCallbacks::Remove(int id) {
    // A callback added and removed within one run is dropped here and never runs.
    std::erase_if(added, [&](const PreStepEntry& e) { return e.id == id; });
    if (!running) {
        std::erase_if(list, [&](const PreStepEntry& e) { return e.id == id; });
        return;
    }
    for (PreStepEntry& e : list)
        if (e.id == id) e.fn.reset();
}

int PhysicsWorld::AddPreStepCallback(PreStep callback, int order) {
    const int id = impl_->nextPreStepId++;
    impl_->preSteps.Add({id, order, std::make_shared<const PreStep>(std::move(callback))});
    return id;
}

void PhysicsWorld::RemovePreStepCallback(int id) { impl_->preSteps.Remove(id); }

int PhysicsWorld::AddPostStepCallback(PreStep callback, int order) {
    // Both lists draw ids from one counter, so a pre-step id never matches a post-step entry.
    const int id = impl_->nextPreStepId++;
    impl_->postSteps.Add({id, order, std::make_shared<const PreStep>(std::move(callback))});
    return id;
}

void PhysicsWorld::RemovePostStepCallback(int id) { impl_->postSteps.Remove(id); }

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() const { return &impl_->world; }
int PhysicsWorld::stepCount() const { return impl_->steps; }
// The totals keep growing through the returned reference, so measuring a span of steps needs a
// copy taken at its start.
const PhysicsWorld::StepTimes& PhysicsWorld::stepTimes() const { return impl_->times; }

}  // namespace hb
