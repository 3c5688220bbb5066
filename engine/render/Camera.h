#pragma once
#include "engine/core/Component.h"
#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/ScreenProjection.h"

namespace hb {

// A perspective (or, with an orthographicSize, orthographic) camera at its object's pose, looking along the object's +z (the world is y up,
// x right, z into the screen: left-handed). Screen points are pixels with the origin at the
// bottom left of the screen (Screen::size unless a size is given); a screen point's z is
// the distance in front of the camera along its view direction.
class Camera : public Component, public ScreenProjection {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 0.0f;  // half the view's height in metres; 0: perspective
    float nearClipPlane = 0.1f;
    float farClipPlane = 300.0f;
    Color skyTopColor{0.45f, 0.68f, 0.95f, 1.0f};
    Color skyBottomColor{0.99f, 0.91f, 0.80f, 1.0f};

    const char* TypeName() const override { return "Camera"; }

    // The first live camera in enabling order (null when there is none).
    static Camera* main();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(Vec2 screenSize) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const override;
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen, Vec2 screenSize) const;
    // From the camera through a screen point.
    Ray ScreenPointToRay(const Vec2& screen) const override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A destroyed one stops counting at once, not at the end of the frame.
    void OnBecameInert() override { OnDisable(); }
};

}  // namespace hb
