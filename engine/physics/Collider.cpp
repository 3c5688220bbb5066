#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/SphereCollider.h"

namespace hb {

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->Add(*this);
    else
        PhysicsWorld::Wait(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
    PhysicsWorld::StopWaiting(*this);
}

void Collider::OnBecameInert() { OnDisable(); }

Rigidbody* Collider::attachedRigidbody() const {
    if (slot_ && !slot_->attached) world_->Sync();
    if (slot_ && slot_->attached) return slot_->body ? slot_->body->rb : nullptr;
    return nullptr;
}

ShapeDesc BoxCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center;
    d.size = size;
    d.isTrigger = isTrigger;
    return d;
}

ShapeDesc SphereCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center;
    d.radius = radius;
    d.isTrigger = isTrigger;
    return d;
}

ShapeDesc CapsuleCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    d.isTrigger = isTrigger;
    return d;
}

ShapeDesc MeshCollider::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::ConvexHull;
    d.center = center;
    d.points = &points;
    d.pointCount = points.size();
    d.isTrigger = isTrigger;
    return d;
}

}  // namespace hb
