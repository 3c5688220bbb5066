#pragma once
#include "engine/core/MathTypes.h"

namespace hb {

// A ray in world space, from a camera through a screen point.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

// What the interface needs from a camera: projecting world points to screen pixels (origin bottom
// left, z = distance along the view) and casting a ray through a screen point. World-space
// canvases convert touches through it.
class ScreenProjection {
public:
    virtual ~ScreenProjection() = default;
    virtual Vec3 WorldToScreenPoint(const Vec3& world) const = 0;
    virtual Ray ScreenPointToRay(const Vec2& screen) const = 0;
};

}  // namespace hb
