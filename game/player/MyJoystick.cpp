/*
 * A joystick whose ring jumps to the finger on a press and disappears on release. The press places
 * and shows the ring and then runs as a drag, which measures the touch from the ring's centre,
 * filters it into `input` and offsets the knob. The scene links, canvas and base rectangle
 * included, come from the data, as no step looks them up.
 */
#include "game/player/MyJoystick.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenProjection.h"
#include "game/player/JoystickMath.h"

namespace hb::game {

HB_COMPONENT(MyJoystick, "MyJoystick", [](auto& f) {
    f.Field("handleRange", &MyJoystick::handleRange);
    f.Field("deadZone", &MyJoystick::deadZone);
    f.Field("background", &MyJoystick::background);
    f.Field("handle", &MyJoystick::handle);
    f.Field("axisOptions", &MyJoystick::axisOptions);
    f.Field("snapX", &MyJoystick::snapX);
    f.Field("snapY", &MyJoystick::snapY);
    f.Field("baseRect", &MyJoystick::baseRect);
    f.Field("canvas", &MyJoystick::canvas);
    f.Field("center", &MyJoystick::center);
});

namespace jm = joystick_math;

// Snapped on reading only, so the knob keeps following the unsnapped `input`.
float MyJoystick::Horizontal() const {
    return snapX ? jm::SnapFloat(input.x, AxisOptions::Horizontal, axisOptions, input) : input.x;
}
float MyJoystick::Vertical() const {
    return snapY ? jm::SnapFloat(input.y, AxisOptions::Vertical, axisOptions, input) : input.y;
}

// The setters drop the sign just as OnCreate does; code that writes the public fields directly
// must keep them from going negative itself.
void MyJoystick::SetHandleRange(float v) { handleRange = std::abs(v); }
void MyJoystick::SetDeadZone(float v) { deadZone = std::abs(v); }

void MyJoystick::OnCreate() {
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    if (!canvas) Log::Error("The Joystick is not placed inside a canvas");
    // The pivot must be the ring's middle for a press to bring that middle, not a corner, under
    // the finger.
    if (RectTransform* bg = background.Get()) bg->pivot = center;
    if (RectTransform* h = handle.Get()) {
        h->anchorMin = center;
        h->anchorMax = center;
        h->pivot = center;
        h->anchoredPosition = Vec2(0.0f);
    }
}

// Gives null for an empty `cam` as well as for a component that is no ScreenProjection.
const ScreenProjection* MyJoystick::camera() const { return dynamic_cast<const ScreenProjection*>(cam.Get()); }

void MyJoystick::ShowBackground(bool shown) {
    if (RectTransform* bg = background.Get()) bg->gameObject().SetActive(shown);
}

void MyJoystick::OnPointerDown(const Touch& touch) {
    RectTransform* bg = background.Get();
    // Moved before OnDrag measures from the ring's centre, so a fresh press starts near zero input
    // instead of jumping to wherever the ring last stood.
    if (const RectTransform* base = baseRect.Get(); base && bg)
        bg->anchoredPosition = jm::AnchoredPositionUnder(*base, *bg, touch.position, camera());
    ShowBackground(true);
    OnDrag(touch);
}

void MyJoystick::OnDrag(const Touch& touch) {
    cam = nullptr;
    const Canvas* c = canvas.Get();
    if (c && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceCamera) cam = c->rootCanvas()->worldCamera;
    RectTransform* bg = background.Get();
    if (!bg) return;
    const Vec2 centre = bg->ScreenPosition(camera());
    const Vec2 radius = bg->size() * 0.5f;
    // The dead axis goes before the length is taken: on a Vertical stick (0.9, 0.3) becomes (0,
    // 0.3), and a dead zone of 0.4 then holds it at zero.
    input = jm::FormatInput(jm::RawInput(touch.position, centre, radius, c ? c->scaleFactor() : 1.0f), axisOptions);
    const float magnitude = glm::length(input);
    // A touch on the centre has no direction; the threshold avoids dividing by a length of zero.
    const Vec2 normalised = magnitude > 0.00001f ? input / magnitude : Vec2(0.0f);
    input = jm::LimitInput(input, magnitude, normalised, deadZone);
    // Half the ring's size is its radius: with 80, a range of 0.5 and input (1, 0) the knob moves
    // 40 to the right.
    if (RectTransform* h = handle.Get()) h->anchoredPosition = input * radius * handleRange;
}

void MyJoystick::OnPointerUp(const Touch*) {
    ShowBackground(false);
    // Input must be cleared here, since no drag follows a release and readers would go on seeing
    // the last direction.
    input = Vec2(0.0f);
    if (RectTransform* h = handle.Get()) h->anchoredPosition = Vec2(0.0f);
}

}  // namespace hb::game
