#include "game/enemies/HealthBar.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"

namespace hb::game {

HB_COMPONENT(HealthBar, "HealthBar", [](auto& f) {
    f.Field("HPCanvas", &HealthBar::HPCanvas);
    f.Field("slider", &HealthBar::slider);
});

void HealthBar::OnEnable() {
    GameEvents::FinishFlight.Subscribe(this, &HealthBar::DisableHealthBar);
    GameEvents::RefreshLevel.Subscribe(this, &HealthBar::ResetHealthBar);
    GameEvents::RestartSameLevel.Subscribe(this, &HealthBar::ResetHealthBar);
    if (Camera* cam = Camera::main()) cameraTransform = &cam->gameObject();
    tr = &gameObject();
}

void HealthBar::OnDisable() {
    GameEvents::FinishFlight.Unsubscribe(this, &HealthBar::DisableHealthBar);
    GameEvents::RefreshLevel.Unsubscribe(this, &HealthBar::ResetHealthBar);
    GameEvents::RestartSameLevel.Unsubscribe(this, &HealthBar::ResetHealthBar);
}

void HealthBar::UpdateHealthBar(float health, float maxHealth, float disapearTime) {
    // A zero maximum would make the share infinite or NaN; treat it as an empty bar.
    currentHealth = maxHealth != 0.0f ? health / maxHealth : 0.0f;
    if (!(currentHealth > 0.0f)) {
        // Hits on a corpse keep starting hides; forget the ones that already ran.
        if (Scene* s = scene())
            std::erase_if(pendingHides_, [s](TaskHandle h) { return !s->tasks().IsRunning(h); });
        pendingHides_.push_back(StartTask(DisableHealthBarCor(disapearTime)));
    }
    if (Image* fill = slider.Get()) fill->SetFillAmount(currentHealth);
}

Task HealthBar::DisableHealthBarCor(float time) {
    co_await WaitRealSeconds(time);
    if (Canvas* canvas = HPCanvas.Get()) canvas->SetEnabled(false);
}

void HealthBar::DisableHealthBar() {
    if (Canvas* canvas = HPCanvas.Get()) canvas->SetEnabled(false);
}

// A bar shown again for a fresh start must not be hidden by a hide left over from before it.
void HealthBar::ResetHealthBar() {
    for (TaskHandle& hide : pendingHides_) StopTask(hide);
    pendingHides_.clear();
    if (Canvas* canvas = HPCanvas.Get()) canvas->SetEnabled(true);
}

// After the cameras moved this frame: face the camera, front towards it.
void HealthBar::LateUpdate() {
    GameObject* self = tr.Get();
    GameObject* cam = cameraTransform.Get();
    if (!self || !cam) return;
    const Vec3 toCamera = cam->transform().position() - self->transform().position();
    if (glm::dot(toCamera, toCamera) < 1e-10f) return;
    const Quat look = glm::quatLookAtLH(glm::normalize(toCamera), Vec3(0, 1, 0));
    self->transform().SetRotation(look * glm::angleAxis(glm::pi<float>(), Vec3(0, 1, 0)));
}

}  // namespace hb::game
