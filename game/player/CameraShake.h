#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class VirtualCamera;
}  // namespace hb

namespace hb::game {

// The camera's kick on hits, kills, blasts and heavy landings: a jolt that fades within a fraction
// of a second of real time (slow motion does not stretch it), laid over the follow so the view
// itself never jumps. It honours the vibration switch: a player who turns the buzz off gets a still
// camera too.
class CameraShake : public Component {
public:
    const char* TypeName() const override { return "CameraShake"; }

    static inline CameraShake* Instance = nullptr;

    Ref<VirtualCamera> camera;
    float maxOffset = 0.3f;      // metres at full strength
    float maxRoll = 2.0f;        // degrees at full strength
    float fadePerSecond = 3.0f;  // strength lost per real second: a full shake is gone in 1/3 s
    float landingSpeed = 8.0f;   // m/s of fall stopped at once that counts as a heavy landing

    // Adds a jolt of `strength` (0..1; a hit about 0.3, a blast near 1). Stronger jolts stack up to 1.
    static void Add(float strength);
    float strength() const { return strength_; }

    void OnCreate() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void WatchLanding();
    float strength_ = 0.0f;
    double phase_ = 0.0;
    Vec3 lastFollow_{0.0f};
    Vec3 lastVelocity_{0.0f};
    bool haveFollow_ = false;
};

}  // namespace hb::game
