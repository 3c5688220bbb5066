// Keeping Bullet in step with the scene: who is a body, which colliders form its compound, poses.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

namespace {
btTransform ObjectPose(const Transform& t) { return Pose(t.position(), t.rotation()); }

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return Pose(t.TransformPoint(c.center), t.rotation());
}

uint64_t ChainStamp(const GameObject* o, const GameObject* stop) {
    uint64_t s = 0;
    for (; o && o != stop; o = o->parent()) s = std::max(s, o->transform().LocalChangeStamp());
    return s;
}

// Bullet damps by (1 - d)^dt per step; the game's drag means v / (1 + dt·drag).
float BulletDamping(float drag, float dt) {
    if (!(drag > 0.0f)) return 0.0f;
    const float keep = std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}
}  // namespace

BodySlot* PhysicsWorld::Impl::FindBodyFor(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ && rb->world_ == &owner) return rb->slot_;
    return nullptr;
}

BodySlot* PhysicsWorld::Impl::BodyOf(const Collider& c) const { return c.slot_ ? c.slot_->body : nullptr; }

Collider* PhysicsWorld::Impl::ColliderAt(const ObjectInfo& info, int index) const {
    if (info.kind != ObjectKind::Body) return info.single ? info.single->collider : nullptr;
    const auto& ch = info.body->children;
    if (ch.size() == 1 && !info.body->compound) return ch[0]->collider;
    if (index >= 0 && static_cast<std::size_t>(index) < ch.size()) return ch[static_cast<std::size_t>(index)]->collider;
    return nullptr;
}

void PhysicsWorld::Impl::ForEachCollider(const ObjectInfo& info, const std::function<void(Collider*)>& f) const {
    if (info.kind != ObjectKind::Body) {
        if (info.single) f(info.single->collider);
        return;
    }
    for (ColliderSlot* cs : info.body->children) f(cs->collider);
}

bool PhysicsWorld::Impl::PairAllowed(const ObjectInfo& a, const ObjectInfo& b) const {
    if (a.IsStaticSide() && b.IsStaticSide()) return false;
    if (a.body && a.body == b.body) return false;  // a trigger riding its own body
    if (ignored.empty()) return true;
    bool allowed = true;
    ForEachCollider(a, [&](Collider* ca) {
        ForEachCollider(b, [&](Collider* cb) {
            const auto key = PairKey(ca->InstanceId(), cb->InstanceId());
            if (ignored.count(key)) allowed = false;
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

void PhysicsWorld::Impl::RefilterAll() {
    for (auto& b : bodies)
        if (b->inWorld) b->layer = -1;
    for (auto& c : colliders)
        if (c->object) c->layer = -1;
}

void PhysicsWorld::Impl::Detach(ColliderSlot& cs) {
    if (!cs.attached) return;
    if (cs.member) {
        BodySlot* b = cs.body;
        // Out of Bullet at once: the compound still points at this shape until the body is rebuilt.
        RemoveBodyFromWorld(*b);
        std::erase(b->children, &cs);
        b->shapeDirty = true;
    } else if (cs.object) {
        world.removeCollisionObject(cs.object.get());
        cs.object.reset();
    }
    cs.shape.reset();
    cs.member = false;
    cs.body = nullptr;
    cs.attached = false;
    cs.layer = -1;
}

void PhysicsWorld::Impl::AttachOwnObject(ColliderSlot& cs) {
    Collider& c = *cs.collider;
    cs.shape = BuildShape(cs.built, cs.builtScale);
    cs.attached = true;
    if (!cs.shape) return;
    const bool trigger = cs.built.isTrigger;
    cs.info.kind = trigger ? ObjectKind::Trigger : ObjectKind::Static;
    cs.info.body = cs.body;
    cs.info.single = &cs;
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(cs.shape.get());
    o->setUserPointer(&cs.info);
    if (trigger) {
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
    }
    o->setWorldTransform(ColliderPose(c));
    cs.layer = c.gameObject().layer;
    world.addCollisionObject(o.get(), static_cast<int>(PhysicsLayers::Group(cs.layer)),
                             static_cast<int>(PhysicsLayers::Mask(cs.layer)));
    cs.stamp = c.transform().WorldChangeStamp();
    cs.object = std::move(o);
}

void PhysicsWorld::Impl::AssignColliders() {
    for (auto& up : colliders) {
        ColliderSlot& cs = *up;
        BodySlot* want = FindBodyFor(*cs.collider);
        const bool trigger = cs.collider->isTrigger;
        if (cs.attached) {
            if (trigger && !cs.member) {
                if (cs.body != want) {  // only the body it rides on changed
                    cs.body = want;
                    cs.info.body = want;
                    if (cs.object) cs.layer = -1;  // refilter: static-static rules may differ now
                }
                continue;
            }
            if (!trigger && (want ? (cs.member && cs.body == want) : !cs.member)) continue;
            Detach(cs);
        }
        cs.built = cs.collider->Describe();
        cs.builtScale = cs.collider->transform().lossyScale();
        cs.body = want;
        if (!trigger && want) {
            cs.member = true;
            cs.attached = true;
            cs.shape = BuildShape(cs.built, cs.builtScale);
            want->children.push_back(&cs);
            want->shapeDirty = true;
            if (want->inWorld) RemoveBodyFromWorld(*want);
        } else {
            AttachOwnObject(cs);
        }
    }
    UpdateWriteOrder();
}

void PhysicsWorld::Impl::UpdateWriteOrder() {
    writeOrder.clear();
    for (auto& b : bodies) {
        b->depth = 0;
        b->parentBody = nullptr;
        for (const GameObject* o = b->rb->gameObject().parent(); o; o = o->parent()) {
            ++b->depth;
            if (!b->parentBody)
                if (auto* prb = o->GetComponent<Rigidbody>(); prb && prb->slot_ && prb->world_ == &owner)
                    b->parentBody = prb->slot_;
        }
        writeOrder.push_back(b.get());
    }
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodySlot* x, const BodySlot* y) { return x->depth < y->depth; });
}

void PhysicsWorld::Impl::SyncColliderParams() {
    for (auto& up : colliders) {
        ColliderSlot& cs = *up;
        if (!cs.attached) continue;
        const ShapeDesc d = cs.collider->Describe();
        const Vec3 s = cs.collider->transform().lossyScale();
        if (d == cs.built && s == cs.builtScale) continue;
        Detach(cs);
        structureDirty = true;
    }
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodySlot& bs) {
    if (!bs.inWorld) return;
    DetachJointsOf(bs);
    world.removeRigidBody(bs.body.get());
    bs.inWorld = false;
}

void PhysicsWorld::Impl::AddBodyToWorld(BodySlot& bs) {
    if (bs.inWorld || !bs.body) return;
    bs.layer = bs.rb->gameObject().layer;
    world.addRigidBody(bs.body.get(), static_cast<int>(PhysicsLayers::Group(bs.layer)),
                       static_cast<int>(PhysicsLayers::Mask(bs.layer)));
    bs.inWorld = true;
}

void PhysicsWorld::Impl::RebuildBody(BodySlot& bs) {
    RemoveBodyFromWorld(bs);
    Rigidbody& rb = *bs.rb;
    std::sort(bs.children.begin(), bs.children.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->collider->InstanceId() < b->collider->InstanceId(); });
    std::vector<ColliderSlot*> usable;
    for (ColliderSlot* cs : bs.children)
        if (cs->shape) usable.push_back(cs);
    bs.children = usable;

    const btTransform bodyPose = ObjectPose(rb.transform());
    const btTransform toBody = bodyPose.inverse();
    std::vector<btTransform> rel;
    std::vector<float> volume;
    float total = 0.0f;
    for (ColliderSlot* cs : bs.children) {
        rel.push_back(toBody * ColliderPose(*cs->collider));
        volume.push_back(ShapeVolume(cs->built, cs->builtScale));
        total += volume.back();
        cs->stamp = ChainStamp(&cs->collider->gameObject(), &rb.gameObject());
    }

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (bs.children.size() == 1 && rb.automaticCenterOfMass) {
        // One shape turning about its own centre: no compound needed.
        bs.offset = rel[0];
        const btMatrix3x3 I = ShapeUnitInertia(bs.children[0]->built, bs.children[0]->builtScale, *bs.children[0]->shape);
        bs.unitInertia = {I[0][0], I[1][1], I[2][2]};
        rb.centerOfMass = ToGlm(rel[0].getOrigin());
        shape = bs.children[0]->shape.get();
    } else {
        btVector3 com(0, 0, 0);
        if (rb.automaticCenterOfMass) {
            for (std::size_t i = 0; i < rel.size(); ++i) com += rel[i].getOrigin() * (volume[i] / total);
            rb.centerOfMass = ToGlm(com);
        } else {
            com = ToBt(rb.centerOfMass);
        }
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (std::size_t i = 0; i < rel.size(); ++i) {
            const float m = volume[i] / total;
            const btMatrix3x3 R = rel[i].getBasis();
            const btMatrix3x3 local = ShapeUnitInertia(bs.children[i]->built, bs.children[i]->builtScale, *bs.children[i]->shape);
            const btMatrix3x3 t = R * local * R.transpose();
            const btVector3 d = rel[i].getOrigin() - com;
            const float dd = d.dot(d);
            // Each part about its own centre, moved to the common centre (parallel axes).
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) tensor[r][c] += m * (t[r][c] + (r == c ? dd : 0.0f) - d[r] * d[c]);
        }
        if (rel.empty()) tensor.setValue(0.1f, 0, 0, 0, 0.1f, 0, 0, 0, 0.1f);
        btMatrix3x3 axes = btMatrix3x3::getIdentity();
        tensor.diagonalize(axes, 1e-6f, 32);
        bs.offset = btTransform(axes, com);
        bs.unitInertia = {std::max(tensor[0][0], 1e-6f), std::max(tensor[1][1], 1e-6f), std::max(tensor[2][2], 1e-6f)};
        if (rel.empty()) {
            if (!bs.empty) bs.empty = std::make_unique<btEmptyShape>();
            shape = bs.empty.get();
        } else {
            compound = std::make_unique<btCompoundShape>(true, static_cast<int>(rel.size()));
            const btTransform fromCom = bs.offset.inverse();
            for (std::size_t i = 0; i < rel.size(); ++i) compound->addChildShape(fromCom * rel[i], bs.children[i]->shape.get());
            shape = compound.get();
        }
    }

    if (!bs.body) {
        btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, shape, bs.unitInertia);
        bs.body = std::make_unique<btRigidBody>(ci);
        bs.body->setUserPointer(&bs.info);
        bs.body->setSleepingThresholds(0.8f, 1.0f);
    } else {
        bs.body->setCollisionShape(shape);
    }
    bs.compound = std::move(compound);
    const btTransform pose = bodyPose * bs.offset;
    bs.body->setCenterOfMassTransform(pose);
    bs.body->setInterpolationWorldTransform(pose);
    bs.motion.setWorldTransform(pose);
    ApplyBodyParams(bs, true);
    AddBodyToWorld(bs);
    bs.body->activate(true);
    bs.stamp = rb.transform().WorldChangeStamp();
    bs.shapeDirty = false;
    for (auto& j : joints)
        if (j->a == &bs || j->b == &bs || !j->inWorld) j->dirty = true;
}

void PhysicsWorld::Impl::ApplyBodyParams(BodySlot& bs, bool force) {
    Rigidbody& rb = *bs.rb;
    BodyParams p{rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic, rb.constraints, rb.centerOfMass,
                 rb.automaticCenterOfMass};
    if (!force && p == bs.applied) return;
    btRigidBody& b = *bs.body;
    const bool kinematic = p.kinematic || bs.frozen;
    const bool wasKinematic = b.isKinematicObject();
    const bool reinsert = bs.inWorld && kinematic != wasKinematic;
    if (reinsert) world.removeRigidBody(&b);
    if (kinematic) {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        b.setCollisionFlags((b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                            ~btCollisionObject::CF_STATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
        bs.motion.setWorldTransform(b.getWorldTransform());
        b.setMotionState(&bs.motion);
        b.setLinearVelocity({0, 0, 0});
        b.setAngularVelocity({0, 0, 0});
    } else {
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
        if (wasKinematic || force) b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    b.updateInertiaTensor();
    int flags = b.getFlags() | BT_DISABLE_WORLD_GRAVITY;
    // The implicit gyroscopic term turns bodies about axes their factors freeze.
    if (p.constraints & RigidbodyConstraints::FreezeRotation)
        flags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    else
        flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    b.setFlags(flags);
    b.setGravity(p.useGravity && !kinematic ? gravity : btVector3(0, 0, 0));
    const float dt = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
    b.setDamping(BulletDamping(p.drag, dt), BulletDamping(p.angularDrag, dt));
    auto free = [&](uint32_t bit) { return (p.constraints & bit) ? 0.0f : 1.0f; };
    b.setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                       free(RigidbodyConstraints::FreezePositionZ)});
    b.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                        free(RigidbodyConstraints::FreezeRotationZ)});
    if (reinsert) {
        world.addRigidBody(&b, static_cast<int>(PhysicsLayers::Group(bs.layer)), static_cast<int>(PhysicsLayers::Mask(bs.layer)));
        b.setGravity(p.useGravity && !kinematic ? gravity : btVector3(0, 0, 0));
    }
    if (p.kinematic != bs.applied.kinematic || force)
        for (auto& j : joints)
            if (j->a == &bs || j->b == &bs) j->dirty = true;
    bs.applied = p;
}

void PhysicsWorld::Impl::SyncPoses() {
    for (auto& up : bodies) {
        BodySlot& bs = *up;
        if (!bs.inWorld) continue;
        btRigidBody& b = *bs.body;
        const Transform& t = bs.rb->transform();
        const uint64_t s = t.WorldChangeStamp();
        if (s != bs.stamp) {
            bs.stamp = s;
            const btTransform pose = ObjectPose(t) * bs.offset;
            if (!Finite(pose)) {
                Freeze(bs, "its transform was set to a non-finite value");
            } else if (b.isKinematicObject()) {
                bs.motion.setWorldTransform(pose);
            } else {
                b.setCenterOfMassTransform(pose);
                b.setInterpolationWorldTransform(pose);
                b.activate(true);
            }
        }
        if (bs.layer != bs.rb->gameObject().layer) {
            bs.layer = bs.rb->gameObject().layer;
            Refilter(b, bs.layer);
        }
        bs.preVelocity = b.getLinearVelocity();
        bs.preAngular = b.getAngularVelocity();
        // Children of the body moved relative to it (animated parts): move their compound shapes.
        if (!bs.compound && bs.children.size() == 1 &&
            &bs.children[0]->collider->gameObject() != &bs.rb->gameObject() &&
            ChainStamp(&bs.children[0]->collider->gameObject(), &bs.rb->gameObject()) != bs.children[0]->stamp)
            bs.shapeDirty = true;  // its centre moved: rebuilt on the next sync
        if (bs.compound)
            for (std::size_t i = 0; i < bs.children.size(); ++i) {
                ColliderSlot& cs = *bs.children[i];
                if (&cs.collider->gameObject() == &bs.rb->gameObject()) continue;
                const uint64_t cst = ChainStamp(&cs.collider->gameObject(), &bs.rb->gameObject());
                if (cst == cs.stamp) continue;
                cs.stamp = cst;
                const btTransform rel = ObjectPose(t).inverse() * ColliderPose(*cs.collider);
                bs.compound->updateChildTransform(static_cast<int>(i), bs.offset.inverse() * rel, true);
            }
    }
    for (auto& up : colliders) {
        ColliderSlot& cs = *up;
        if (!cs.object) continue;
        const Transform& t = cs.collider->transform();
        const uint64_t s = t.WorldChangeStamp();
        if (s != cs.stamp) {
            cs.stamp = s;
            const btTransform pose = ColliderPose(*cs.collider);
            if (Finite(pose)) {
                cs.object->setWorldTransform(pose);
                world.updateSingleAabb(cs.object.get());
            }
        }
        if (cs.layer != cs.collider->gameObject().layer) {
            cs.layer = cs.collider->gameObject().layer;
            Refilter(*cs.object, cs.layer);
        }
    }
}

void PhysicsWorld::Impl::Sync() {
    if (syncing) return;
    syncing = true;
    if (layersVersion != PhysicsLayers::Version()) {
        layersVersion = PhysicsLayers::Version();
        RefilterAll();
    }
    if (hierarchyVersion != GameObject::HierarchyVersion()) {
        hierarchyVersion = GameObject::HierarchyVersion();
        structureDirty = true;
    }
    SyncColliderParams();
    if (structureDirty) {
        AssignColliders();
        structureDirty = false;
    }
    for (auto& up : bodies) {
        BodySlot& bs = *up;
        const Rigidbody& rb = *bs.rb;
        if (!bs.shapeDirty && bs.body &&
            (rb.automaticCenterOfMass != bs.applied.automaticCenterOfMass ||
             (!rb.automaticCenterOfMass && rb.centerOfMass != bs.applied.centerOfMass)))
            bs.shapeDirty = true;
        if (bs.shapeDirty || !bs.body)
            RebuildBody(bs);
        else
            ApplyBodyParams(bs, false);
        if (!bs.inWorld) AddBodyToWorld(bs);
    }
    SyncPoses();
    SyncJoints();
    syncing = false;
}

void PhysicsWorld::Impl::RemoveBodySlot(Rigidbody& rb) {
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b->rb == &rb; });
    if (it == bodies.end()) return;
    BodySlot& bs = **it;
    RemoveBodyFromWorld(bs);
    for (auto& j : joints) {
        if (j->a == &bs) j->a = nullptr;
        if (j->b == &bs) j->b = nullptr;
    }
    for (ColliderSlot* cs : bs.children) {
        cs->member = false;
        cs->attached = false;
        cs->body = nullptr;
        cs->shape.reset();
    }
    for (auto& cs : colliders)
        if (cs->body == &bs) {  // triggers riding it
            cs->body = nullptr;
            cs->info.body = nullptr;
        }
    rb.slot_ = nullptr;
    rb.world_ = nullptr;
    bodies.erase(it);
    structureDirty = true;
    UpdateWriteOrder();
}

void PhysicsWorld::Impl::RemoveColliderSlot(Collider& c) {
    auto it = std::find_if(colliders.begin(), colliders.end(), [&](const auto& s) { return s->collider == &c; });
    if (it == colliders.end()) return;
    Detach(**it);
    c.slot_ = nullptr;
    c.world_ = nullptr;
    colliders.erase(it);
}

}  // namespace hb
