#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace hb {

void ConfigurableJoint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->Add(*this);
    else
        PhysicsWorld::Wait(*this);
}

void ConfigurableJoint::OnDisable() {
    if (world_) world_->Remove(*this);
    PhysicsWorld::StopWaiting(*this);
}

void ConfigurableJoint::OnBecameInert() { OnDisable(); }

btGeneric6DofSpring2Constraint* ConfigurableJoint::bulletConstraint() const {
    if (world_) world_->Sync();
    return slot_ && slot_->inWorld ? slot_->constraint.get() : nullptr;
}

}  // namespace hb
