#include "game/player/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VirtualCamera.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { CameraShake::Instance = nullptr; }};

// Smooth wobble in [-1, 1]: incommensurate sines, so the jolt never repeats a pattern.
float Wobble(double t, double seed) {
    return static_cast<float>(0.6 * std::sin(t * 37.0 + seed) + 0.4 * std::sin(t * 61.0 + seed * 2.3));
}
}  // namespace

HB_COMPONENT(CameraShake, "CameraShake", [](auto& f) {
    f.Field("camera", &CameraShake::camera);
    f.Field("maxOffset", &CameraShake::maxOffset);
    f.Field("maxRoll", &CameraShake::maxRoll);
    f.Field("fadePerSecond", &CameraShake::fadePerSecond);
    f.Field("landingSpeed", &CameraShake::landingSpeed);
});

void CameraShake::OnCreate() { Instance = this; }
void CameraShake::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraShake::Add(float strength) {
    if (!Instance || !GameValues::Vibration()) return;
    Instance->strength_ = std::min(1.0f, Instance->strength_ + std::max(strength, 0.0f));
}

void CameraShake::WatchLanding() {
    VirtualCamera* cam = camera.Get();
    GameObject* follow = cam ? cam->follow.Get() : nullptr;
    const Rigidbody* body = follow ? follow->GetComponent<Rigidbody>() : nullptr;
    if (!body) return;
    // The body's own velocity: positions move only on physics steps, which slow motion spaces out.
    const Vec3 v = body->velocity();
    const Vec3 at = follow->transform().position();
    // A jump of metres is the hero put back at a start, not a fall.
    if (haveFollow_ && glm::distance(at, lastFollow_) < 2.0f && lastVelocity_.y < -landingSpeed &&
        v.y - lastVelocity_.y > 0.6f * landingSpeed)
        Add(std::clamp(0.2f + (-lastVelocity_.y - landingSpeed) * 0.05f, 0.0f, 0.6f));
    lastVelocity_ = v;
    lastFollow_ = at;
    haveFollow_ = true;
}

void CameraShake::LateUpdate() {
    WatchLanding();
    const float dt = Time::unscaledDeltaTime;
    strength_ = std::max(0.0f, strength_ - fadePerSecond * dt);
    phase_ += dt;
    VirtualCamera* cam = camera.Get();
    if (!cam) return;
    // Squared: small jolts stay subtle, big ones punch.
    const float k = strength_ * strength_;
    cam->poseOffset = Vec3(Wobble(phase_, 0.0), Wobble(phase_, 1.7), 0.0f) * (maxOffset * k);
    cam->poseRoll = Wobble(phase_, 3.1) * maxRoll * k;
}

}  // namespace hb::game
