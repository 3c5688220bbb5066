/*
 * Holds the stateless steps from a touch to a stick value. The joysticks chain RawInput,
 * FormatInput and LimitInput in that order, because the limit depends on the length left after the
 * unused axis is zeroed. SnapFloat works later, on the finished vector.
 */
#include "game/player/JoystickMath.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace hb::game::joystick_math {

Vec2 FormatInput(Vec2 input, AxisOptions axisOptions) {
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
    return input;
}

Vec2 LimitInput(Vec2 input, float magnitude, Vec2 normalised, float deadZone) {
    // A length equal to the dead zone still gives zero, and nothing is rescaled above it: with
    // deadZone 0.2 the output jumps from 0 to just over 0.2.
    if (magnitude > deadZone) return magnitude > 1.0f ? normalised : input;
    return Vec2(0.0f);
}

float AngleToUp(Vec2 v) {
    const double len = std::sqrt(double(v.x) * v.x + double(v.y) * v.y);
    if (len < 1e-15) return 0.0f;
    // Rounding could push the ratio slightly past 1, where acos gives NaN.
    const double cosine = std::clamp(double(v.y) / len, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

float SnapFloat(float value, AxisOptions snapAxis, AxisOptions axisOptions, Vec2 input) {
    if (value == 0.0f) return value;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) return sign;
    const float angle = AngleToUp(input);
    // Each axis is dropped within 22.5 degrees of the other one. Input (0.3, 0.9) lies about 18
    // degrees from up, so horizontal gives 0 and vertical 1; at 45 degrees both give 1.
    if (snapAxis == AxisOptions::Horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    if (snapAxis == AxisOptions::Vertical) return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
    return value;
}

Vec2 RawInput(Vec2 touch, Vec2 centre, Vec2 radius, float scale) {
    // With radius 100 and scale 2 the extent is 200, so a touch 50 right of the centre gives 0.25.
    const Vec2 extent = radius * scale;
    const Vec2 d = touch - centre;
    return {extent.x != 0.0f ? d.x / extent.x : 0.0f, extent.y != 0.0f ? d.y / extent.y : 0.0f};
}

Vec2 AnchoredPositionUnder(const RectTransform& baseRect, const RectTransform& background, Vec2 screen,
                           const ScreenProjection* cam) {
    Vec2 local;
    if (!baseRect.ScreenPointToLocalPointInRectangle(screen, cam, local)) return Vec2(0.0f);
    const Vec2 size = baseRect.size();
    // Adding pivot * size and taking off anchorMax * size moves the origin from the base's pivot
    // to the anchor: for size (400, 300), pivot 0.5 and anchorMax 0, local (0, 0) becomes (200,
    // 150).
    return local - background.anchorMax * size + baseRect.pivot * size;
}

}  // namespace hb::game::joystick_math
