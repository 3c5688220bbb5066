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

// A self-contained floating joystick with the same input arithmetic as Joystick. It is set up when
// created, from its data alone, and calls nothing outside itself; nothing in the game reads it.
class MyJoystick : public Component, public PressHandler, public DragHandler, public ReleaseHandler {
public:
    const char* TypeName() const override { return "MyJoystick"; }

    float handleRange = 1.0f;
    float deadZone = 0.0f;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> baseRect;
    Ref<Canvas> canvas;
    Ref<Component> cam;
    Vec2 center{0.5f, 0.5f};
    Vec2 input{0.0f};

    float Horizontal() const;
    float Vertical() const;
    bool SnapX() const { return snapX; }
    bool SnapY() const { return snapY; }
    void SetSnapX(bool v) { snapX = v; }
    void SetSnapY(bool v) { snapY = v; }
    float HandleRange() const { return handleRange; }
    void SetHandleRange(float v);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float v);

    void OnCreate() override;
    void OnPointerDown(const Touch& touch) override;
    void OnDrag(const Touch& touch) override;
    void OnPointerUp(const Touch* touch) override;

private:
    const ScreenProjection* camera() const;
    void ShowBackground(bool shown);
};

}  // namespace hb::game
