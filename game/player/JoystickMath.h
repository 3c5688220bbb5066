#pragma once
#include "engine/core/MathTypes.h"
#include "game/player/AxisOptions.h"

namespace hb {
class RectTransform;
class ScreenProjection;
}  // namespace hb

namespace hb::game::joystick_math {

// The input arithmetic both joysticks share.

// input with the dead axis forced to 0.
Vec2 FormatInput(Vec2 input, AxisOptions axisOptions);
// Zero inside the dead zone, raw up to the rim, unit length beyond it.
Vec2 LimitInput(Vec2 input, float magnitude, Vec2 normalised, float deadZone);
// Unsigned angle in degrees between v and straight up; 0 for a zero vector.
float AngleToUp(Vec2 v);
// One component snapped to -1, 0 or 1; with both axes live the sector of input decides.
float SnapFloat(float value, AxisOptions snapAxis, AxisOptions axisOptions, Vec2 input);
// (touch - centre) / (radius * scale) per axis; an axis of zero extent gives 0.
Vec2 RawInput(Vec2 touch, Vec2 centre, Vec2 radius, float scale);
// The anchored position of background that puts its pivot under the screen point; (0, 0) when
// the point cannot be converted into baseRect's space.
Vec2 AnchoredPositionUnder(const RectTransform& baseRect, const RectTransform& background, Vec2 screen,
                           const ScreenProjection* cam);

}  // namespace hb::game::joystick_math
