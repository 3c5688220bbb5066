/*
 * Keeps a 3D object lined up with a rectangle of the interface. Each LateUpdate advances the turn,
 * asks WindowShown whether the rectangle can be seen, places the object under its centre if so,
 * and switches the mesh renderers to match. The renderers are gathered anew each time, so a model
 * swapped in later needs no extra call.
 */
#include "game/ui/ShopPreviewStand.h"

#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hb::game {

HB_COMPONENT(ShopPreviewStand, "ShopPreviewStand", [](auto& f) {
    f.Field("window", &ShopPreviewStand::window);
    f.Field("camera", &ShopPreviewStand::camera);
    f.Field("distance", &ShopPreviewStand::distance);
    f.Field("turnSpeed", &ShopPreviewStand::turnSpeed);
});

namespace {
Vec2 CentreOf(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 are opposite each other, so (100, 200) and (300, 600) give (200, 400).
    return (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
}
}  // namespace

bool ShopPreviewStand::WindowShown() const {
    const RectTransform* rect = window.Get();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas || !canvas->IsShown()) return false;
    const Vec2 c = CentreOf(*rect);
    const Vec2 screen = Screen::size();
    // A window partly off the screen still counts as shown while its centre is on it, edges
    // included.
    return c.x >= 0.0f && c.y >= 0.0f && c.x <= screen.x && c.y <= screen.y;
}

void ShopPreviewStand::LateUpdate() {
    // Real time: the stand keeps turning at the same pace through slow motion.
    angle = std::fmod(angle + turnSpeed * Time::unscaledDeltaTime, 360.0f);
    const Camera* cam = camera ? camera.Get() : Camera::main();
    // With no camera there is nowhere to stand, so the models are hidden as well.
    const bool shown = cam && WindowShown();
    if (shown) {
        const Vec2 c = CentreOf(*window.Get());
        const Vec3 at = cam->ScreenToWorldPoint(Vec3(c, distance), Screen::size());
        // The turn is multiplied on the right, which makes it a turn about the camera's up axis,
        // so the model stays upright in the picture when the camera is tilted.
        const Quat facing = cam->transform().rotation() * EulerDegrees({0.0f, angle, 0.0f});
        transform().SetPositionAndRotation(at, facing);
    }
    models_.clear();
    gameObject().GetComponentsInChildren(models_);
    for (MeshRenderer* r : models_) {
        r->castShadows = false;
        if (r->enabled() != shown) r->SetEnabled(shown);
    }
}

}  // namespace hb::game
