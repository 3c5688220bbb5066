#include "engine/physics/Collider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {

HB_COMPONENT(Collider, "Collider", [](auto& f) {
    f.Field("isTrigger", &Collider::isTrigger);
    f.Field("center", &Collider::center);
});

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

}  // namespace hb
