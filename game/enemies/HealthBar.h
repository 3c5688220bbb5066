#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace hb {
class Canvas;
class Image;
}  // namespace hb

namespace hb::game {

// A small bar in the world over a character showing health as a share of the starting health. It
// turns to the camera every frame, hides a moment (real time) after the health runs out, at once
// on a head shot and for the final flight, and shows again when the level restarts or advances.
class HealthBar : public Component {
public:
    const char* TypeName() const override { return "HealthBar"; }

    Ref<Canvas> HPCanvas;
    float currentHealth = 1.0f;
    Ref<GameObject> cameraTransform;
    Ref<Image> slider;
    Ref<GameObject> tr;

    void UpdateHealthBar(float health, float maxHealth, float disapearTime);
    void DisableHealthBar();
    void ResetHealthBar();
    Task DisableHealthBarCor(float time);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::vector<TaskHandle> pendingHides_;
};

}  // namespace hb::game
