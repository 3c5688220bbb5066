#include "game/ui/DirectionalArrows.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hb::game {

HB_COMPONENT(DirectionalArrows, "DirectionalArrows", [](auto& f) {
    f.Field("targetPosition", &DirectionalArrows::targetPosition);
    f.Field("arrowRectTransform", &DirectionalArrows::arrowRectTransform);
    f.Field("image", &DirectionalArrows::image);
    f.Field("camTransform", &DirectionalArrows::camTransform);
    f.Field("mainCamera", &DirectionalArrows::mainCamera);
});

float DirectionalArrows::PointingAngle(const Vec3& origin, const Vec3& target) {
    Vec3 d(target.x - origin.x, target.y - origin.y, target.z);
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : Vec3(0.0f);
    float angle = std::atan2(d.y, d.x) * 57.29578f;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

Camera* DirectionalArrows::ProjectingCamera() const {
    Camera* cam = mainCamera.Get();
    return cam ? cam : Camera::main();
}

Vec3 DirectionalArrows::Origin() const {
    if (const GameObject* o = camTransform.Get()) return o->transform().position();
    const Camera* cam = ProjectingCamera();
    return cam ? cam->transform().position() : Vec3(0.0f);
}

// Placed once the camera has moved this frame: during the fast final flight an arrow placed
// before it would trail a frame behind.
void DirectionalArrows::OnCamerasPlaced() {
    RectTransform* rect = arrowRectTransform.Get();
    const Camera* cam = ProjectingCamera();
    if (!rect || !cam) return;
    rect->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, PointingAngle(Origin(), targetPosition)));

    const Vec2 screen = Canvas::ScreenSize();
    Vec3 s = cam->WorldToScreenPoint(targetPosition, screen);
    const bool offScreen = s.x <= Left * screen.x || s.x >= Right * screen.x || s.y <= Bottom * screen.y ||
                           s.y >= Top * screen.y;
    Image* picture = image.Get();
    if (!offScreen) {
        if (picture) picture->SetEnabled(false);
        return;
    }
    if (picture) picture->SetEnabled(true);
    s.x = std::clamp(s.x, Left * screen.x, Right * screen.x);
    s.y = std::clamp(s.y, PlaceBottom * screen.y, Top * screen.y);

    // The arrow lies on its canvas: its pivot is moved onto the clamped screen point.
    const Canvas* canvas = rect->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (scale <= 0.0f) return;
    rect->anchoredPosition += Vec2(s.x, s.y) / scale - rect->PivotCanvasPosition();
}

}  // namespace hb::game
