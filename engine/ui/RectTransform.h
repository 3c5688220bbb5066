#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {

class Canvas;
class ScreenProjection;

// A rectangle of the interface, placed inside its parent's rectangle. The anchors are fractions of
// the parent's rectangle; the pivot is a fraction of this one; anchoredPosition is the pivot's offset
// from the anchor reference point (the anchors' rectangle at the pivot's fractions), in canvas
// units; sizeDelta is what the size adds to the anchors' rectangle. Positions are computed on demand
// from the parents, so a change anywhere above shows at once.
class RectTransform : public Component {
public:
    const char* TypeName() const override { return "RectTransform"; }

    struct Rect {
        Vec2 min{0.0f};
        Vec2 size{0.0f};
        Vec2 max() const { return min + size; }
        Vec2 center() const { return min + size * 0.5f; }
        bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle on the parent object, if any.
    RectTransform* parentRect() const;
    // The nearest canvas on this object or above.
    Canvas* canvas() const;

    // Width and height in canvas units.
    Vec2 size() const { return CanvasRect().size; }
    // The rectangle relative to the own pivot, in canvas units.
    Rect rect() const;
    // The rectangle in the root canvas's plane: for screen-space canvases canvas units from the
    // screen's bottom left; for world-space canvases canvas units from the canvas's pivot.
    Rect CanvasRect() const;
    Vec2 PivotCanvasPosition() const;

    // Bottom left, top left, top right, bottom right: screen pixels (z = 0) for screen-space
    // canvases, world positions for world-space ones.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The pivot in the same space as the corners.
    Vec3 WorldPosition() const;
    // The pivot on screen in pixels, through cam for world-space canvases.
    Vec2 ScreenPosition(const ScreenProjection* cam) const;

    // A screen point (pixels, origin bottom left) as a point relative to this rectangle's pivot, in
    // canvas units. Fails (returns false, local untouched) outside any canvas, for a world-space
    // canvas without a camera, or when the camera's ray misses the canvas plane.
    bool ScreenPointToLocalPointInRectangle(Vec2 screen, const ScreenProjection* cam, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen, const ScreenProjection* cam) const;

private:
    Vec3 CanvasToWorld(Vec2 p) const;

    // The canvas found last and the scene's tree version it was found at: the interface asks for
    // it many times a frame, and it changes only when a component is added or an object moves.
    mutable Ref<Canvas> canvas_;
    mutable uint64_t canvasVersion_ = 0;
    mutable bool canvasKnown_ = false;
};

}  // namespace hb
