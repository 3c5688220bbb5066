/*
 * Works out where an interface rectangle lies and converts points between the root canvas's plane,
 * the world and the screen. CanvasRect is the base: it climbs to the root canvas and applies the
 * anchors on the way back down, and the other geometry methods start from its result.
 * CanvasToWorld and ScreenPointToLocalPointInRectangle cross that plane in opposite directions,
 * branching on the root canvas's render mode. Rectangles are not stored; the canvas lookup is
 * cached against the scene's tree version.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenProjection.h"

namespace hb {

HB_COMPONENT(RectTransform, "RectTransform", [](auto& f) {
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("pivot", &RectTransform::pivot);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition);
    f.Field("sizeDelta", &RectTransform::sizeDelta);
});

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    const Scene* sc = scene();
    // Without a scene there is no tree version to check a cached canvas against, so search each
    // time.
    if (!sc) return GetComponentInParent<Canvas>();
    if (canvasKnown_ && canvasVersion_ == sc->treeVersion()) {
        // A destroyed canvas reads null: look again (the next one up, or none).
        if (Canvas* c = canvas_.Get(); c || canvas_ == Ref<Canvas>()) return c;
    }
    Canvas* c = GetComponentInParent<Canvas>();
    // A search that finds nothing is cached too: canvasKnown_ tells "no canvas" from "not looked
    // yet".
    canvas_ = c;
    canvasVersion_ = sc->treeVersion();
    canvasKnown_ = true;
    return c;
}

RectTransform::Rect RectTransform::CanvasRect() const {
    if (const Canvas* own = GetComponent<Canvas>(); own && own->isRootCanvas()) {
        // The pivot is the origin here: size 200 x 100 with a centred pivot gives min (-100, -50).
        if (own->renderMode == RenderMode::WorldSpace) return {-pivot * sizeDelta, sizeDelta};
        const float scale = own->scaleFactor();
        // A screen 1920 pixels wide at scale 2 is 960 canvas units wide; a scale of zero gives an
        // empty rectangle instead of a division by zero.
        return {Vec2(0.0f), scale > 0.0f ? Screen::size() / scale : Vec2(0.0f)};
    }
    const RectTransform* parent = parentRect();
    const Rect p = parent ? parent->CanvasRect() : Rect{};
    // On one axis: parent 0..400, anchors 0.25 and 0.75, sizeDelta -20, pivot 0.5 and
    // anchoredPosition 10 give anchors at 100 and 300, size 180, pivot at 210 and min at 120.
    const Vec2 aMin = p.min + anchorMin * p.size;
    const Vec2 aMax = p.min + anchorMax * p.size;
    const Vec2 size = (aMax - aMin) + sizeDelta;
    const Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    return {pivotPos - pivot * size, size};
}

RectTransform::Rect RectTransform::rect() const {
    const Rect r = CanvasRect();
    return {-pivot * r.size, r.size};
}

Vec2 RectTransform::PivotCanvasPosition() const {
    const Rect r = CanvasRect();
    return r.min + pivot * r.size;
}

Vec3 RectTransform::CanvasToWorld(Vec2 p) const {
    const Canvas* c = canvas();
    if (!c) return Vec3(p, 0.0f);
    const Canvas* root = c->rootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return root->transform().TransformPoint(Vec3(p, 0.0f));
    return Vec3(p * root->scaleFactor(), 0.0f);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = CanvasRect();
    const Vec2 mn = r.min, mx = r.max();
    return {CanvasToWorld(mn), CanvasToWorld({mn.x, mx.y}), CanvasToWorld(mx), CanvasToWorld({mx.x, mn.y})};
}

Vec3 RectTransform::WorldPosition() const { return CanvasToWorld(PivotCanvasPosition()); }

Vec2 RectTransform::ScreenPosition(const ScreenProjection* cam) const {
    const Vec3 world = WorldPosition();
    const Canvas* c = canvas();
    const bool worldSpace = c && c->rootCanvas()->renderMode == RenderMode::WorldSpace;
    if (worldSpace && cam) return Vec2(cam->WorldToScreenPoint(world));
    return Vec2(world);
}

bool RectTransform::ScreenPointToLocalPointInRectangle(Vec2 screen, const ScreenProjection* cam, Vec2& local) const {
    const Canvas* c = canvas();
    if (!c) return false;
    const Canvas* root = c->rootCanvas();
    Vec2 canvasPoint;
    if (root->renderMode == RenderMode::WorldSpace) {
        if (!cam) return false;
        // Intersect the camera ray with the canvas plane (its local z = 0).
        const Transform& t = root->transform();
        const Ray ray = cam->ScreenPointToRay(screen);
        const Vec3 normal = t.forward();
        const float denom = glm::dot(normal, ray.direction);
        // The ray runs almost parallel to the plane, and the division below would blow up.
        if (std::abs(denom) < 1e-6f) return false;
        const float dist = glm::dot(normal, t.position() - ray.origin) / denom;
        // The plane lies behind the ray's origin.
        if (dist < 0.0f) return false;
        canvasPoint = Vec2(t.InverseTransformPoint(ray.origin + ray.direction * dist));
    } else {
        const float scale = root->scaleFactor();
        // Written as a negation so that a NaN scale fails as well.
        if (!(scale > 0.0f)) return false;
        canvasPoint = screen / scale;
    }
    local = canvasPoint - PivotCanvasPosition();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen, const ScreenProjection* cam) const {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(screen, cam, local)) return false;
    // Both sides are relative to the pivot, and points on the edges count as inside.
    return rect().Contains(local);
}

}  // namespace hb
