/*
 * Moves a component between the current world and the waiting list as it is enabled, disabled or
 * destroyed.
 */
#include "engine/physics/PhysicsComponent.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace hb {

void PhysicsComponent::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->Add(*this);
    else
        PhysicsWorld::Wait(*this);
}

void PhysicsComponent::OnDisable() {
    if (world_) world_->Remove(*this);
    PhysicsWorld::StopWaiting(*this);
}

void PhysicsComponent::OnBecameInert() {
    // Must come before OnDisable: Forget reads world(), which leaving clears.
    if (kind_ == Kind::Collider) PhysicsWorld::Forget(static_cast<Collider&>(*this));
    OnDisable();
}

}  // namespace hb
