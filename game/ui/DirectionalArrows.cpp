#include "game/ui/DirectionalArrows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ShopScreen.h"

namespace hb::game {

HB_COMPONENT(DirectionalArrows, "DirectionalArrows", [](auto& f) {
    f.Field("targetPosition", &DirectionalArrows::targetPosition);
    f.Field("arrowRectTransform", &DirectionalArrows::arrowRectTransform);
    f.Field("image", &DirectionalArrows::image);
    f.Field("camTransform", &DirectionalArrows::camTransform);
    f.Field("mainCamera", &DirectionalArrows::mainCamera);
    f.Field("targetBody", &DirectionalArrows::targetBody);
    f.Field("targetHeight", &DirectionalArrows::targetHeight);
    f.Field("icon", &DirectionalArrows::icon);
});

// Normalising does not change the angle; it only turns a near-zero vector into zero, which gives 0
// degrees. The target's depth counts in that length alone. atan2 yields -180 to 180, so a target
// straight below gives -90 and becomes 270.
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
    const float angle = PointingAngle(Origin(), targetPosition);
    rect->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, angle));

    const Vec2 screen = Screen::size();
    Vec3 s = cam->WorldToScreenPoint(targetPosition, screen);
    const bool offScreen = s.x <= Left * screen.x || s.x >= Right * screen.x || s.y <= Bottom * screen.y ||
                           s.y >= Top * screen.y;
    Image* picture = image.Get();
    Image* mark = icon.Get();
    if (mark) mark->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -angle));
    // Also hidden while the body it stands for is in sight, when its manager mutes it, and while
    // the shop is open (an arrow beside its panel points at nothing the player can reach then).
    const ShopScreen* shop = ShopScreen::Instance.Get();
    if (!offScreen || muted || (shop && shop->IsOpen()) || BodyOnScreen(*cam, screen)) {
        if (picture) picture->SetEnabled(false);
        ShowIcon(false);
        return;
    }
    if (picture) picture->SetEnabled(true);
    ShowIcon(true);
    s.x = std::clamp(s.x, Left * screen.x, Right * screen.x);
    s.y = std::clamp(s.y, PlaceBottom * screen.y, Top * screen.y);

    // The arrow lies on its canvas: its pivot is moved onto the clamped screen point.
    const Canvas* canvas = rect->canvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (scale <= 0.0f) return;
    FanOut(s, screen, FanGap * scale);
    rect->anchoredPosition += Vec2(s.x, s.y) / scale - rect->PivotCanvasPosition();
}

void DirectionalArrows::ShowIcon(bool show) {
    Image* mark = icon.Get();
    if (mark && mark->gameObject().activeSelf() != show) mark->gameObject().SetActive(show);
}

bool DirectionalArrows::BodyOnScreen(const Camera& cam, Vec2 screen) const {
    Vec3 points[4];
    int count = 0;
    if (const GameObject* body = targetBody.Get()) {
        const GameObject* hips = body->FindChild("Ragdoll/Hips");
        const GameObject* head = body->FindChild("Ragdoll/Head");
        const Vec3 h = (hips ? hips : body)->transform().position();
        points[count++] = h;
        points[count++] = head ? head->transform().position() : h + Vec3(0.0f, 0.8f, 0.0f);
        if (hips) {
            points[count++] = h - Vec3(0.0f, 0.8f, 0.0f);  // the feet
            points[count++] = h + Vec3(0.0f, 1.2f, 0.0f);  // the health bar
        }
    } else if (targetHeight > 0.0f) {
        for (float share : {0.0f, 0.5f, 1.0f}) points[count++] = targetPosition + Vec3(0.0f, share * targetHeight, 0.0f);
    } else {
        return false;  // a bare point: the point rule alone decides
    }
    const Vec2 lo = BodyInset * screen, hi = (1.0f - BodyInset) * screen;
    for (int i = 0; i < count; ++i) {
        const Vec3 s = cam.WorldToScreenPoint(points[i], screen);
        if (s.z > 0.0f && s.x > lo.x && s.x < hi.x && s.y > lo.y && s.y < hi.y) return true;
    }
    return false;
}

Vec2 DirectionalArrows::Spread(Vec2 s, const std::vector<Vec2>& placed, Vec2 screen, float gap) {
    const auto clear = [&](Vec2 p) {
        for (const Vec2& q : placed)
            if (glm::distance(p, q) < gap) return false;
        return true;
    };
    if (clear(s)) return s;
    const bool onSide = s.x <= Left * screen.x + 1.0f || s.x >= Right * screen.x - 1.0f;
    // Steps tried nearest first, each way in turn; a step off the edge's allowed span is skipped,
    // so an arrow in a corner walks out of it. Stepping back and forth between two neighbours
    // (each move undoing the last) left arrows stacked in the corners.
    const Vec2 along = onSide ? Vec2(0.0f, -gap) : Vec2(s.x > 0.5f * screen.x ? -gap : gap, 0.0f);
    const Vec2 lo(Left * screen.x - 0.5f, PlaceBottom * screen.y - 0.5f), hi(Right * screen.x + 0.5f, Top * screen.y + 0.5f);
    for (int k = 1; k <= MaxSpreadSteps; ++k)
        for (float sign : {1.0f, -1.0f}) {
            const Vec2 p = s + sign * static_cast<float>(k) * along;
            if (p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && clear(p)) return p;
        }
    return s;
}

// Arrows placed in the same frame keep apart: one that would sit on another slides along its edge.
void DirectionalArrows::FanOut(Vec3& s, Vec2 screen, float gap) {
    static std::vector<Vec2> placed;
    static uint64_t frame = ~0ull;
    if (frame != Time::frameCount) {
        placed.clear();
        frame = Time::frameCount;
    }
    const Vec2 at = Spread(Vec2(s.x, s.y), placed, screen, gap);
    s.x = at.x;
    s.y = at.y;
    placed.push_back(at);
}

}  // namespace hb::game
