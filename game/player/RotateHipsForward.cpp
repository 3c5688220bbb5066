/*
 * Switches the hero's hips between physics and scripted motion. Game events start and stop the
 * finish flight, in which the body is kinematic and two tasks turn and lift the hips while the
 * physics step carries them along +x. Outside the flight, RagdollHips and StaticHips loosen or
 * freeze the body's rotation. The tasks write the same transform, so most state changes stop the
 * running ones before going on.
 */
#include "game/player/RotateHipsForward.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameEvents.h"
#include "game/player/PlayerAnimator.h"
#include "game/shared/PlayerAnimations.h"

namespace hb::game {

HB_COMPONENT(RotateHipsForward, "RotateHipsForward", [](auto& f) {
    f.Field("flightSpeed", &RotateHipsForward::flightSpeed);
    f.Field("flightHeight", &RotateHipsForward::flightHeight);
    f.Field("rb", &RotateHipsForward::rb);
    f.Field("playerAnimator", &RotateHipsForward::playerAnimator);
    f.Field("flightRot", &RotateHipsForward::flightRot);
});

namespace {
// Instance is static and outlives the component; this clears it until the next OnCreate sets it.
const Statics::Registration reset{[] { RotateHipsForward::Instance = nullptr; }};

// Both sets freeze z, which keeps the hips in the plane of play; they differ only in rotation.
constexpr uint32_t Upright = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation;
constexpr uint32_t Free = RigidbodyConstraints::FreezePositionZ;
constexpr float SequenceSeconds = 10.0f;

// q and -q are the same rotation, so flipping the sign changes the path and not the goal. The
// blend is shorter than unit length (about 0.92 halfway between rotations 90 degrees apart), hence
// the normalize.
Quat Nlerp(const Quat& from, const Quat& to, float t) {
    const Quat target = glm::dot(from, to) < 0.0f ? -to : to;  // the short way round
    return glm::normalize(from * (1.0f - t) + target * t);
}
}  // namespace

void RotateHipsForward::OnCreate() {
    Instance = this;
    tr = &gameObject();
    // Whatever rotation the hips have at creation counts as upright from here on.
    startRot = transform().rotation();
}

void RotateHipsForward::OnEnable() {
    GameEvents::FinishFlight.Subscribe(this, &RotateHipsForward::StartFlight);
    GameEvents::StopFlight.Subscribe(this, &RotateHipsForward::StopFlight);
    GameEvents::RefreshLevel.Subscribe(this, &RotateHipsForward::Refresh);
    GameEvents::RestartSameLevel.Subscribe(this, &RotateHipsForward::Refresh);
}

void RotateHipsForward::OnDisable() {
    GameEvents::FinishFlight.Unsubscribe(this, &RotateHipsForward::StartFlight);
    GameEvents::StopFlight.Unsubscribe(this, &RotateHipsForward::StopFlight);
    GameEvents::RefreshLevel.Unsubscribe(this, &RotateHipsForward::Refresh);
    GameEvents::RestartSameLevel.Unsubscribe(this, &RotateHipsForward::Refresh);
}

void RotateHipsForward::OnPhysicsStep() {
    if (!fly) return;
    if (GameObject* hips = tr.Get())
        hips->transform().SetPosition(hips->transform().position() + Vec3(1.0f, 0.0f, 0.0f) * flightSpeed * Time::fixedDeltaTime);
}

// Each step starts from where the hips are now with a growing factor, so the target is reached
// long before the end; the end snaps to the upright rotation whatever the target was.
Task RotateHipsForward::RotateHips(Quat rotPos) {
    float elapsed = 0.0f;
    while (elapsed < SequenceSeconds) {
        // Looked up on every pass, because the task sleeps between frames and a kept pointer could
        // outlive the object.
        if (GameObject* hips = tr.Get()) {
            const float t = std::clamp(elapsed / SequenceSeconds, 0.0f, 1.0f);
            hips->transform().SetRotation(Nlerp(hips->transform().rotation(), rotPos, t));
        }
        elapsed += Time::deltaTime;
        co_await NextFrame();
    }
    if (GameObject* hips = tr.Get()) hips->transform().SetRotation(startRot);
}

// Closes a growing share of the remaining gap each frame: at 60 frames per second less than a
// twentieth is left after one second. It ends without a snap.
Task RotateHipsForward::PlayerYPos() {
    float elapsed = 0.0f;
    while (elapsed < SequenceSeconds) {
        if (GameObject* hips = tr.Get()) {
            const float t = std::clamp(elapsed / SequenceSeconds, 0.0f, 1.0f);
            const Vec3 p = hips->transform().position();
            // x is read afresh and written back unchanged, so the advance made by OnPhysicsStep is
            // kept.
            hips->transform().SetPosition({p.x, p.y + (flightHeight - p.y) * t, p.z});
        }
        elapsed += Time::deltaTime;
        co_await NextFrame();
    }
}

void RotateHipsForward::StartFlight() {
    Rigidbody* body = rb.Get();
    if (body) {
        // Kinematic, so gravity and contacts do not work against the positions written by the
        // tasks and the physics step.
        body->isKinematic = true;
        body->constraints = Upright;
    }
    fly = true;
    if (PlayerAnimator* a = playerAnimator.Get()) a->Trigger(PlayerAnimations::Flying);
    // Must come before the two starts, or it would cancel them; an older RotateHips would pull
    // towards another target.
    StopAllTasks();
    StartTask(RotateHips(flightRot));
    StartTask(PlayerYPos());
}

void RotateHipsForward::StopFlight() {
    fly = false;
    Rigidbody* body = rb.Get();
    if (body) body->isKinematic = false;
    if (PlayerAnimator* a = playerAnimator.Get()) a->Trigger(PlayerAnimations::Idle1);
    if (body) body->constraints = Upright;
    // Ends PlayerYPos too, which would otherwise go on lifting the hips for the rest of its ten
    // seconds.
    StopAllTasks();
    StartTask(RotateHips(startRot));
}

void RotateHipsForward::Refresh() {
    StopAllTasks();
    // Set at once instead of eased, and to identity rather than startRot; the constraints stay as
    // they were.
    if (GameObject* hips = tr.Get()) hips->transform().SetRotation(QuatIdentity);
    if (Rigidbody* body = rb.Get()) body->isKinematic = false;
    fly = false;
}

void RotateHipsForward::RagdollHips() {
    if (Rigidbody* body = rb.Get()) body->constraints = Free;
    // A RotateHips still running would keep turning the hips upright while the sword drags the
    // body.
    StopAllTasks();
}

void RotateHipsForward::StaticHips() {
    if (Rigidbody* body = rb.Get()) body->constraints = Upright;
    StartTask(RotateHips(startRot));
}

}  // namespace hb::game
