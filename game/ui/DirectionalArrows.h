#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class Camera;
class GameObject;
class Image;
class RectTransform;
}  // namespace hb

namespace hb::game {

// One arrow at the screen edge: every frame it turns towards its target and, while the target is
// off screen, sits at the nearest allowed place inside the margins; on screen its image hides.
class DirectionalArrows : public Component {
public:
    // Fractions of the screen: the edges that count as off screen, and the bottom margin the
    // arrow is placed at (wider than the bottom edge, above the joystick).
    static constexpr float Left = 0.05f, Right = 0.95f, Bottom = 0.02f, Top = 0.875f;
    static constexpr float PlaceBottom = 0.125f;

    const char* TypeName() const override { return "DirectionalArrows"; }

    Vec3 targetPosition{0.0f};
    Ref<RectTransform> arrowRectTransform;
    Ref<Image> image;
    Ref<GameObject> camTransform;  // unset: the main camera's object
    Ref<Camera> mainCamera;        // unset: the main camera
    // The body the arrow stands for (an enemy, the key): while any of it is on screen the arrow
    // hides, not only while the point it was given is. Unset: the point alone.
    Ref<GameObject> targetBody;
    Ref<Image> icon;     // what it points at (a head, a key, a flag), kept upright
    bool muted = false;  // hidden by its manager (the finish, the results)
    static constexpr float FanGap = 130.0f;  // reference pixels kept between arrows on one edge

    void SetTargetPosition(const Vec3& position) { targetPosition = position; }

    // The arrow's turn about z, in [0, 360) degrees, from the origin towards the target; the
    // origin's depth is not subtracted.
    static float PointingAngle(const Vec3& origin, const Vec3& target);

    void OnCamerasPlaced() override;

    // True when any point of the target's body lies inside the screen's margins.
    bool BodyOnScreen(const Camera& cam, Vec2 screen) const;

protected:
    static void FanOut(Vec3& s, Vec2 screen, float gap);
    void ShowIcon(bool show);
    // Where the pointing direction starts.
    virtual Vec3 Origin() const;
    Camera* ProjectingCamera() const;
};

}  // namespace hb::game
