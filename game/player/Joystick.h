#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/player/AxisOptions.h"

namespace hb {
class Canvas;
class RectTransform;
class ScreenProjection;
}  // namespace hb

namespace hb::game {

// An on-screen stick: a touch area (the component's own rectangle), a ring (background) and a
// knob (handle, a child of the ring). Turns one finger into an input in -1..1 per axis.
class Joystick : public Component, public PressHandler, public DragHandler, public ReleaseHandler {
public:
    const char* TypeName() const override { return "Joystick"; }

    float handleRange = 1.0f;  // knob travel, in ring radii
    float deadZone = 0.0f;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    Ref<RectTransform> baseRect;  // found on the first frame
    Ref<Canvas> canvas;           // found on the first frame
    Ref<Component> cam;           // the canvas camera, taken on every drag
    Vec2 input{0.0f};

    float Horizontal() const;
    float Vertical() const;
    // A finger is on the stick (between a press and its release or a reset).
    bool held() const { return held_; }

    void OnFirstFrame() override;
    void OnPointerDown(const Touch& touch) override;
    void OnDrag(const Touch& touch) override;
    void OnPointerUp(const Touch* touch) override;

protected:
    virtual void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const ScreenProjection* camera);
    void FormatInput();
    float SnapFloat(float value, AxisOptions snapAxis) const;
    Vec2 ScreenPointToAnchoredPosition(Vec2 screenPosition) const;
    const ScreenProjection* camera() const;
    // Ring pivot and knob anchors and pivot at the centre, knob at rest.
    void CentreRectangles();

private:
    bool held_ = false;
};

}  // namespace hb::game
