#pragma once
#include <vector>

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
    // hides, not only while the point it was given is. Unset: the point and what stands
    // `targetHeight` metres above it (the finish's gate); a height of 0 is the point alone.
    Ref<GameObject> targetBody;
    float targetHeight = 0.0f;
    Ref<Image> icon;     // what it points at (a head, a key, a flag), kept upright
    bool muted = false;  // hidden by its manager (the finish, the results)
    static constexpr float FanGap = 130.0f;  // reference pixels kept between arrows on one edge
    static constexpr int MaxSpreadSteps = 8;
    // A body counts as in sight this close to the screen's edges (a share of the screen): its
    // health bar or head at the very edge already shows where it is.
    static constexpr float BodyInset = 0.01f;

    void SetTargetPosition(const Vec3& position) { targetPosition = position; }

    // The arrow's turn about z, in [0, 360) degrees, from the origin towards the target; the
    // origin's depth is not subtracted.
    static float PointingAngle(const Vec3& origin, const Vec3& target);

    void OnCamerasPlaced() override;

    // True when any point of the target's body (feet, hips, head, the bar over it) is in sight.
    bool BodyOnScreen(const Camera& cam, Vec2 screen) const;

    // Where an arrow at `s` (inside the margins, pixels) sits so it keeps `gap` from each arrow in
    // `placed`: the nearest free step of `gap` along its edge (along a side edge down first, along
    // the top or bottom edge inwards first), never outside the margins; `s` if no step is free.
    static Vec2 Spread(Vec2 s, const std::vector<Vec2>& placed, Vec2 screen, float gap);

protected:
    static void FanOut(Vec3& s, Vec2 screen, float gap);
    void ShowIcon(bool show);
    // Where the pointing direction starts.
    virtual Vec3 Origin() const;
    Camera* ProjectingCamera() const;
};

}  // namespace hb::game
