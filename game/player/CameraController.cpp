#include "game/player/CameraController.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/GameEvents.h"

namespace hb::game {

HB_COMPONENT(CameraController, "CameraController", [](auto& f) {
    f.Field("transposer", &CameraController::transposer);
});

void CameraController::OnEnable() {
    GameEvents::FinishFlight.Subscribe(this, &CameraController::FlyingCamera);
    GameEvents::StopFlight.Subscribe(this, &CameraController::DefaultCamera);
}

void CameraController::OnDisable() {
    GameEvents::FinishFlight.Unsubscribe(this, &CameraController::FlyingCamera);
    GameEvents::StopFlight.Unsubscribe(this, &CameraController::DefaultCamera);
}

void CameraController::DefaultCamera() { StartSwitch(DefaultX, DefaultZ); }

void CameraController::FlyingCamera() { StartSwitch(FlyingX, FlyingZ); }

// A new view always takes over from wherever the running one has got to.
void CameraController::StartSwitch(float x, float z) {
    StopTask(switching_);
    switching_ = StartTask(SwitchView(x, z));
}

// Each frame closes a share of the remaining gap that grows with the elapsed scaled time, so the
// move starts gently and is all but done well before the ten seconds; slow motion slows it down.
Task CameraController::SwitchView(float x, float z) {
    float elapsed = 0.0f;
    while (elapsed < SwitchSeconds) {
        if (VirtualCamera* cam = transposer.Get()) {
            const float t = std::clamp(elapsed / SwitchSeconds, 0.0f, 1.0f);
            cam->followOffset.x += t * (x - cam->followOffset.x);
            cam->followOffset.z += t * (z - cam->followOffset.z);
        }
        elapsed += Time::deltaTime;
        co_await NextFrame();
    }
}

}  // namespace hb::game
