/*
 * Registers the fields that colliders share and looks up the body a collider moves with.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {

HB_COMPONENT(Collider, "Collider", [](auto& f) {
    f.Field("isTrigger", &Collider::isTrigger);
    f.Field("center", &Collider::center);
});

Rigidbody* Collider::attachedRigidbody() const {
    // A slot may not be attached yet; Sync runs first so the answer reflects the world after it
    // has caught up.
    if (slot_ && !slot_->attached) world()->Sync();
    if (slot_ && slot_->attached) return slot_->body ? slot_->body->rb : nullptr;
    return nullptr;
}

}  // namespace hb
