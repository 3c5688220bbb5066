#include "engine/ragdoll/TargetTracker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace hb {

HB_COMPONENT(TargetTracker, "TargetTracker", [](auto& f) {
    f.Field("commandedVelocity", &TargetTracker::commandedVelocity);
    f.Field("tracking", &TargetTracker::tracking);
});

void TargetTracker::Restart() { target_ = transform().position(); }

void TargetTracker::OnPhysicsStep() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    if (!tracking) {
        Restart();
        return;
    }
    const float dt = Time::fixedDeltaTime;
    const Vec3 v(commandedVelocity.x, commandedVelocity.y, 0.0f);
    target_ += v * dt;
    target_.z = transform().position().z;
    rb->SetVelocity(v + (target_ - transform().position()) / dt);
}

}  // namespace hb
