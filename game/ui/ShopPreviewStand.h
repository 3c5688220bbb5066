#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Camera;
class MeshRenderer;
class RectTransform;
}  // namespace hb

namespace hb::game {

// Holds a 3D model in a window of the shop panel: every frame it stands at the world point under
// the window's centre, `distance` in front of the camera, facing the camera and turning slowly.
// The interface draws over the scene, so the window itself must be see-through. While the window
// is not shown (the canvas hidden, the panel slid away) the models below it are not drawn; they
// never cast shadows on the level behind them.
class ShopPreviewStand : public Component {
public:
    const char* TypeName() const override { return "ShopPreviewStand"; }

    Ref<RectTransform> window;
    Ref<Camera> camera;      // unset: the main camera
    float distance = 3.0f;   // metres in front of the camera
    float turnSpeed = 40.0f; // degrees a second about the model's own up
    float angle = 0.0f;

    // The window is on a shown canvas and its centre on the screen.
    bool WindowShown() const;

    void LateUpdate() override;

private:
    std::vector<MeshRenderer*> models_;  // the walk's list, kept for its room (no allocation a frame)
};

}  // namespace hb::game
