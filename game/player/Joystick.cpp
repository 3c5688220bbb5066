/*
 * Turns a finger's position into an input vector and moves the knob to match. A press is treated
 * as the first drag. Each drag fetches the canvas camera, measures the touch from the ring's
 * centre, drops the unused axis, applies the dead zone and rim limit, and places the knob from the
 * result, each step rewriting `input` for the next. Release returns input and knob to zero.
 */
#include "game/player/Joystick.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenProjection.h"
#include "game/player/JoystickMath.h"

namespace hb::game {

HB_ENUM(AxisOptions, "Both", "Horizontal", "Vertical");
HB_COMPONENT(Joystick, "Joystick", [](auto& f) {
    f.Field("handleRange", &Joystick::handleRange);
    f.Field("deadZone", &Joystick::deadZone);
    f.Field("axisOptions", &Joystick::axisOptions);
    f.Field("snapX", &Joystick::snapX);
    f.Field("snapY", &Joystick::snapY);
    f.Field("background", &Joystick::background);
    f.Field("handle", &Joystick::handle);
});

namespace jm = joystick_math;

// Snapping happens on reading; `input` itself stays smooth, so the knob does not jump between
// steps.
float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, AxisOptions::Horizontal) : input.x; }
float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, AxisOptions::Vertical) : input.y; }

void Joystick::OnFirstFrame() {
    // A negative range in the data would send the knob away from the finger.
    handleRange = std::abs(handleRange);
    deadZone = std::abs(deadZone);
    baseRect = GetComponent<RectTransform>();
    canvas = GetComponentInParent<Canvas>();
    // The stick still works without a canvas: OnDrag then takes a scale of 1 and no camera.
    if (!canvas) Log::Error("The Joystick is not placed inside a canvas");
    CentreRectangles();
}

void Joystick::CentreRectangles() {
    const Vec2 centre{0.5f, 0.5f};
    if (RectTransform* bg = background.Get()) bg->pivot = centre;
    if (RectTransform* h = handle.Get()) {
        // With anchors and pivot all in the ring's middle, (0, 0) is the rest position and OnDrag
        // can write plain offsets from the centre.
        h->anchorMin = centre;
        h->anchorMax = centre;
        h->pivot = centre;
        h->anchoredPosition = Vec2(0.0f);
    }
}

const ScreenProjection* Joystick::camera() const { return dynamic_cast<const ScreenProjection*>(cam.Get()); }

void Joystick::OnPointerDown(const Touch& touch) {
    held_ = true;
    OnDrag(touch);
}

void Joystick::OnDrag(const Touch& touch) {
    // Cleared first, so a canvas that is not in camera mode leaves no camera from an earlier drag.
    cam = nullptr;
    const Canvas* c = canvas.Get();
    if (c && c->rootCanvas()->renderMode == RenderMode::ScreenSpaceCamera) cam = c->rootCanvas()->worldCamera;
    RectTransform* bg = background.Get();
    if (!bg) return;
    const ScreenProjection* projection = camera();
    const Vec2 centre = bg->ScreenPosition(projection);
    const Vec2 radius = bg->size() * 0.5f;
    input = jm::RawInput(touch.position, centre, radius, c ? c->scaleFactor() : 1.0f);
    FormatInput();
    // Measured after the dead axis is gone, so sideways slip counts for nothing: (0.6, 0.9) on a
    // Horizontal stick has length 0.6, not about 1.08.
    const float magnitude = glm::length(input);
    const Vec2 normalised = magnitude > 0.00001f ? input / magnitude : Vec2(0.0f);
    HandleInput(magnitude, normalised, radius, projection);
    // A touch at (1.5, 2) ring radii is cut to (0.6, 0.8); with a radius of 100 and a range of 1
    // the knob sits at (60, 80), on the rim.
    if (RectTransform* h = handle.Get()) h->anchoredPosition = input * radius * handleRange;
}

void Joystick::HandleInput(float magnitude, Vec2 normalised, Vec2, const ScreenProjection*) {
    input = jm::LimitInput(input, magnitude, normalised, deadZone);
}

void Joystick::FormatInput() { input = jm::FormatInput(input, axisOptions); }

float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    return jm::SnapFloat(value, snapAxis, axisOptions, input);
}

Vec2 Joystick::ScreenPointToAnchoredPosition(Vec2 screenPosition) const {
    const RectTransform* base = baseRect.Get();
    const RectTransform* bg = background.Get();
    if (!base || !bg) return Vec2(0.0f);
    return jm::AnchoredPositionUnder(*base, *bg, screenPosition, camera());
}

void Joystick::OnPointerUp(const Touch*) {
    held_ = false;
    input = Vec2(0.0f);
    if (RectTransform* h = handle.Get()) h->anchoredPosition = Vec2(0.0f);
}

}  // namespace hb::game
