#pragma once
#include "engine/core/Ref.h"
#include "game/player/Joystick.h"
#include "game/player/JoystickType.h"

namespace hb::game {

// The live joystick of the game: modes, the dynamic follow, and the hand-over of the weapon to the
// player on every press (which also slides the shop closed) and back on every release.
class VariableJoystick : public Joystick {
public:
    const char* TypeName() const override { return "VariableJoystick"; }

    static inline Ref<VariableJoystick> Instance;

    float moveThreshold = 1.0f;
    JoystickType joystickType = JoystickType::Fixed;
    Vec2 fixedPosition{0.0f};

    void SetMode(JoystickType type);
    void ResetJoystick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnPointerDown(const Touch& touch) override;
    void OnPointerUp(const Touch* touch) override;

protected:
    void HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const ScreenProjection* camera) override;

private:
    void ShowBackground(bool shown);
};

}  // namespace hb::game
