// Keeping Bullet in step with the scene: which colliders form which body, and poses. Only what
// changed is redone: colliders wait in `pending` until placed, and a query on a world nobody
// touched since the last sync costs nothing extra.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {
using namespace physics_detail;

namespace {
// Looks at seven numbers, the origin and the rotation as a quaternion; one NaN or infinity among
// them is enough to refuse the pose. SyncPoses asks this before it hands a moved pose to Bullet.
bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}
}  // namespace

// Climbs from the collider's own object towards the root and stops at the first Rigidbody
// registered with this world, so a collider belongs to the nearest body: with bodies on both a
// parent and its child, the child keeps its own colliders. A Rigidbody without a slot or in
// another world is passed over and the climb goes on. Null means no body claims the collider.
BodySlot* PhysicsWorld::Impl::FindBodyFor(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ && rb->world() == &owner) return rb->slot_;
    return nullptr;
}

// For a trigger this is the body it rides on, though its shape is no part of that body.
BodySlot* PhysicsWorld::Impl::BodyOf(const Collider& c) const { return c.slot_ ? c.slot_->body : nullptr; }

// `index` counts children of the compound, so `children` must keep the same order as the
// compound's child shapes. A body with one child and no compound has nothing to index, and its
// sole collider is returned whatever the index says. An index out of range gives null.
Collider* PhysicsWorld::Impl::ColliderAt(const ObjectInfo& info, int index) const {
    if (info.kind != ObjectKind::Body) return info.single ? info.single->collider : nullptr;
    const auto& ch = info.body->children;
    if (ch.size() == 1 && !info.body->compound) return ch[0]->collider;
    if (index >= 0 && static_cast<std::size_t>(index) < ch.size()) return ch[static_cast<std::size_t>(index)]->collider;
    return nullptr;
}

// A trigger follows the body above it (if any) without joining its shape.
static void Ride(ColliderSlot& cs, BodySlot* body) {
    // Without this return, a second call with the same body would take the slot off the rider list
    // and append it again. Slot and list point at each other, so the two are changed together
    // here.
    if (cs.body == body) return;
    if (cs.body) std::erase(cs.body->riders, &cs);
    cs.body = body;
    cs.info.body = body;
    if (body) body->riders.push_back(&cs);
}

// Undoes a placement in one of three ways: a member leaves its body's children, an own object
// waits for the batch when `later` is set, or an own object leaves Bullet now. The slot ends up
// unattached and can be queued again; a slot that isn't attached is left as it is.
void PhysicsWorld::Impl::Detach(ColliderSlot& cs, bool later) {
    if (!cs.attached) return;
    if (cs.member) {
        BodySlot* b = cs.body;
        // The compound still points at this shape until the body is rebuilt: out of Bullet at
        // once, or with the batch (the shape kept until then).
        if (later) {
            Leave(*b);
            retiredShapes.push_back(std::move(cs.shape));
        } else {
            RemoveBodyFromWorld(*b);
        }
        // Only the list changes here. The dirty flags make the next Sync rebuild the body from the
        // children that remain, and make a query before then run that Sync.
        std::erase(b->children, &cs);
        b->shapeDirty = true;
        bodiesDirty = true;
        cs.body = nullptr;
    } else if (later && cs.object) {
        cs.info.leaving = true;
        leavingObjects.push_back(&cs);  // object and shape go with the batch
        Ride(cs, nullptr);
    } else {
        if (cs.object) world.removeCollisionObject(cs.object.get());
        cs.object.reset();
        Ride(cs, nullptr);
    }
    // Freed only after the object using it is gone. A leaving object still points at its shape, so
    // that one is kept; a retired shape was moved out above, which makes this a no-op.
    if (!cs.info.leaving) cs.shape.reset();
    cs.member = false;
    cs.attached = false;
    cs.layer = -1;
}

// Gives a trigger or a collider without a body its own collision object. The caller must have
// filled `built` and `builtScale` and settled `cs.body`, since all three are read here.
void PhysicsWorld::Impl::AttachOwnObject(ColliderSlot& cs) {
    Collider& c = *cs.collider;
    cs.shape = BuildShape(cs.built, cs.builtScale);
    // Set even when no shape can be built: the collider counts as placed, and SyncColliderParams
    // tries again once its description or scale changes.
    cs.attached = true;
    if (!cs.shape) return;
    const bool trigger = cs.built.isTrigger;
    cs.info.kind = trigger ? ObjectKind::Trigger : ObjectKind::Static;
    cs.info.body = cs.body;
    cs.info.single = &cs;
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(cs.shape.get());
    // The way back from a Bullet object to its collider, so the slot must not move in memory while
    // the object exists.
    o->setUserPointer(&cs.info);
    if (trigger) {
        // No contact response lets overlaps be detected without pushing anything, and a trigger
        // that never deactivates keeps being tested while it stands still.
        o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
    }
    // Set before the object is added, because Bullet works out the broadphase box from the pose as
    // it adds.
    o->setWorldTransform(ColliderPose(c));
    cs.layer = c.gameObject().layer;
    world.addCollisionObject(o.get(), static_cast<int>(PhysicsLayers::Group(cs.layer)),
                             static_cast<int>(PhysicsLayers::Mask(cs.layer)));
    cs.stamp = c.transform().WorldChangeStamp();
    cs.object = std::move(o);
}

// The flag keeps a slot from entering `pending` twice, however many changes hit it between two
// syncs. A slot whose collider is gone is not queued.
void PhysicsWorld::Impl::Queue(ColliderSlot& cs) {
    if (cs.queued || !cs.collider) return;
    cs.queued = true;
    pending.push_back(&cs);
}

// Everything under `root` may now belong to another body: its colliders are placed again and
// the bodies' write order is worked out anew.
void PhysicsWorld::Impl::QueueTree(GameObject& root) {
    // Queuing a collider that turns out to be well placed costs little: AssignColliders compares
    // and moves on. The order is marked dirty only if a body of this world sits in the tree.
    root.ForEachInTree([&](GameObject& o) {
        for (const auto& comp : o.components()) {
            if (auto* c = dynamic_cast<Collider*>(comp.get())) {
                if (c->slot_ && c->world() == &owner) Queue(*c->slot_);
            } else if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->slot_ && rb->world() == &owner) {
                writeOrderDirty = true;
            }
        }
    });
}

void PhysicsWorld::Impl::OnReparented(GameObject& moved) { QueueTree(moved); }

// Places each waiting collider: a solid one under a body becomes a child of that body, anything
// else gets its own object. The list is swapped out first, so a collider queued during the loop
// lands in `pending` and not in the vector being walked.
void PhysicsWorld::Impl::AssignColliders() {
    std::vector<ColliderSlot*> list;
    list.swap(pending);
    for (ColliderSlot* p : list) {
        ColliderSlot& cs = *p;
        cs.queued = false;
        if (!cs.collider) continue;  // removed since it was queued
        BodySlot* want = FindBodyFor(*cs.collider);
        const bool trigger = cs.collider->isTrigger;
        if (cs.attached) {
            if (trigger && !cs.member) {
                if (cs.body != want) {  // only the body it rides on changed
                    Ride(cs, want);
                    if (cs.object) cs.layer = -1;  // refilter: static-static rules may differ now
                }
                continue;
            }
            // A solid collider stays put if it is already a member of the wanted body, or if no
            // body is wanted and it stands alone. A lone static whose parent has just gained a
            // Rigidbody fails the test, is detached and joins the body below.
            if (!trigger && (want ? (cs.member && cs.body == want) : !cs.member)) continue;
            Detach(cs);
        }
        // The snapshot the shape is built from, and the one SyncColliderParams later compares with
        // to notice edits.
        cs.built = cs.collider->Describe();
        cs.builtScale = cs.collider->transform().lossyScale();
        if (!trigger && want) {
            cs.body = want;
            cs.member = true;
            cs.attached = true;
            cs.shape = BuildShape(cs.built, cs.builtScale);
            want->children.push_back(&cs);
            want->shapeDirty = true;
            bodiesDirty = true;
            // The body stays out of the world while its shape is out of date; Sync rebuilds it and
            // adds it back in its loop over the bodies.
            if (want->inWorld) RemoveBodyFromWorld(*want);
        } else {
            Ride(cs, trigger ? want : nullptr);
            AttachOwnObject(cs);
        }
    }
    list.clear();
    if (pending.empty()) pending.swap(list);  // keep the capacity
}

// Depth counts objects up to the root, not bodies: a body on a root has depth 0, one on its
// grandchild 2. Sorting by depth puts each body after all bodies above it, and the stable sort
// keeps equals in the order of `bodies`. `parentBody` is the nearest body above in this world, or
// null.
void PhysicsWorld::Impl::UpdateWriteOrder() {
    writeOrderDirty = false;
    writeOrder.clear();
    for (auto& b : bodies) {
        b->depth = 0;
        b->parentBody = nullptr;
        for (const GameObject* o = b->rb->gameObject().parent(); o; o = o->parent()) {
            ++b->depth;
            if (!b->parentBody)
                if (auto* prb = o->GetComponent<Rigidbody>(); prb && prb->slot_ && prb->world() == &owner)
                    b->parentBody = prb->slot_;
        }
        writeOrder.push_back(b.get());
    }
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodySlot* x, const BodySlot* y) { return x->depth < y->depth; });
}

// Any difference from the snapshot, scale included, means a new shape, so the collider is detached
// and queued to be placed from scratch.
void PhysicsWorld::Impl::SyncColliderParams() {
    for (auto& up : colliders) {
        ColliderSlot& cs = *up;
        if (!cs.attached) continue;
        const ShapeDesc d = cs.collider->Describe();
        const Vec3 s = cs.collider->transform().lossyScale();
        if (d == cs.built && s == cs.builtScale) continue;
        Detach(cs);
        Queue(cs);
    }
}

void PhysicsWorld::Impl::SyncPoses() {
    for (auto& up : bodies) {
        BodySlot& bs = *up;
        if (!bs.inWorld) continue;
        btRigidBody& b = *bs.body;
        const Transform& t = bs.rb->transform();
        const uint64_t s = t.WorldChangeStamp();
        if (s != bs.stamp) {
            // Stored before the pose is checked, so a non-finite transform is handled once and
            // then left alone until it changes again.
            bs.stamp = s;
            // Bullet places a body by its centre of mass, and `offset` leads there from the
            // object's origin. With an offset of (0, 1, 0), an unrotated object at (3, 0, 0) puts
            // the body at (3, 1, 0).
            const btTransform pose = ObjectPose(t) * bs.offset;
            if (!Finite(pose)) {
                Freeze(bs, "its transform was set to a non-finite value");
            } else if (bs.frozen) {
                Thaw(bs, pose);
            } else if (b.isKinematicObject()) {
                // Bullet reads a kinematic body's pose from its motion state when it steps and
                // derives the velocity from the move.
                bs.motion.setWorldTransform(pose);
            } else {
                b.setCenterOfMassTransform(pose);
                // Motion states are fed from the interpolation pose, so leaving the old one would
                // blend the jump back towards where the body was. Waking it matters too, as a
                // sleeping body isn't simulated from its new place.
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
            ChainStamp(&bs.children[0]->collider->gameObject(), &bs.rb->gameObject()) != bs.children[0]->stamp) {
            // With no compound there is no child transform to adjust; the child's place is part of
            // the body's own offset. The second flag lets SyncForQuery see that a full Sync is
            // due.
            bs.shapeDirty = true;  // its centre moved: rebuilt on the next sync
            bodiesDirty = true;
        }
        if (bs.compound)
            for (std::size_t i = 0; i < bs.children.size(); ++i) {
                ColliderSlot& cs = *bs.children[i];
                if (&cs.collider->gameObject() == &bs.rb->gameObject()) continue;
                const uint64_t cst = ChainStamp(&cs.collider->gameObject(), &bs.rb->gameObject());
                if (cst == cs.stamp) continue;
                cs.stamp = cst;
                // First the collider relative to the object, then relative to the centre of mass.
                // Unrotated, a collider 2 above the object's origin with an offset of 0.5 up sits
                // at 1.5 in the compound.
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
            // A non-finite pose is dropped and the object stays at its last good one.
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

// The steps depend on each other: changed colliders are queued, then placed, which marks bodies
// dirty, then those bodies are rebuilt and put in the world, and only then are poses copied, since
// SyncPoses skips a body outside it. A nested call returns at once.
void PhysicsWorld::Impl::Sync() {
    if (syncing) return;
    syncing = true;
    FlushLeaving();
    if (layersVersion != PhysicsLayers::Version()) {
        layersVersion = PhysicsLayers::Version();
        RefilterAll();
    }
    SyncColliderParams();
    if (!pending.empty()) AssignColliders();
    // Comes after AssignColliders because `pending` may still hold pointers to removed slots.
    FreeRemovedSlots();
    if (writeOrderDirty) UpdateWriteOrder();
    for (auto& up : bodies) {
        BodySlot& bs = *up;
        const Rigidbody& rb = *bs.rb;
        // `centerOfMass` counts only while the automatic centre is off, so editing it in automatic
        // mode rebuilds nothing.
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
    // Cleared before SyncPoses, which may set it again for a lone child that moved; clearing it
    // afterwards would lose that rebuild.
    bodiesDirty = false;
    retiredShapes.clear();  // every compound that held them is rebuilt or gone
    SyncPoses();
    SyncJoints();
    syncedStamp = Transform::CurrentStamp();
    syncing = false;
}

// Queries see what the scene holds now: a changed structure syncs everything, moved transforms
// only the poses. Field edits (shapes, body switches) reach Bullet at the next step; queries read
// layers from the objects.
void PhysicsWorld::Impl::SyncForQuery() {
    if (!pending.empty() || removedSlots || writeOrderDirty || bodiesDirty || !leavingBodies.empty() ||
        !leavingObjects.empty() || layersVersion != PhysicsLayers::Version()) {
        Sync();
        return;
    }
    if (syncing || Transform::CurrentStamp() == syncedStamp) return;
    SyncPoses();
    // SyncPoses has just found a body whose shape must be rebuilt. The query can't wait for the
    // next step, so the full sync runs now.
    if (bodiesDirty) {
        Sync();
        return;
    }
    syncedStamp = Transform::CurrentStamp();
}

}  // namespace hb
