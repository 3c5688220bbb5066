#include "engine/ragdoll/TargetTracker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace hb {

HB_COMPONENT(TargetTracker, "TargetTracker", [](auto& f) {
    f.Field("commandedVelocity", &TargetTracker::commandedVelocity);
    f.Field("tracking", &TargetTracker::tracking);
    f.Field("maxAcceleration", &TargetTracker::maxAcceleration);
});

void TargetTracker::Restart() { target_ = transform().position(); }

void TargetTracker::Release() {
    if (!madeKinematic_) return;
    madeKinematic_ = false;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        rb->isKinematic = false;
        rb->SetVelocity(velocity_);
    }
}

void TargetTracker::OnPhysicsStep() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    if (!tracking) {
        Release();
        Restart();
        return;
    }
    const float dt = Time::fixedDeltaTime;
    if (!madeKinematic_) {
        Restart();
        velocity_ = rb->velocity();
        rb->isKinematic = true;
        madeKinematic_ = true;
    }
    const Vec3 wanted(commandedVelocity.x, commandedVelocity.y, 0.0f);
    Vec3 change = wanted - velocity_;
    const float maxChange = maxAcceleration * dt;
    if (maxAcceleration > 0.0f && glm::length(change) > maxChange) change *= maxChange / glm::length(change);
    velocity_ += change;
    velocity_.z = 0.0f;
    target_ += velocity_ * dt;
    transform().SetPosition(target_);
}

}  // namespace hb
