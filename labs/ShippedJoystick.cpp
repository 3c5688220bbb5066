/*
 * Reads the ring size and dead zone from the interface template, then turns drags into stick input
 * with the game's own joystick functions. Load comes first; a result whose found is false has a
 * zero radius and isn't meant for InputFor.
 */
#include "labs/ShippedJoystick.h"

#include <cmath>

#include "engine/assets/AssetLookup.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/player/JoystickMath.h"
#include "game/player/VariableJoystick.h"

namespace hb::labs {

namespace {
constexpr float ReferenceWidth = 1125.0f;
}

ShippedJoystick ShippedJoystick::Load() {
    ShippedJoystick s;
    const Template* t = AssetLookup::Find<Template>("templates/ui/interface");
    if (!t) return s;
    LoadErrors errors;
    // The built interface lives only until Load returns, so the numbers are copied out and no
    // pointer into it is kept.
    const std::unique_ptr<GameObject> ui = t->Build(errors);
    GameObject* stick = ui ? ui->FindChild("JoystickCanvas/Joystick") : nullptr;
    const game::VariableJoystick* joystick = stick ? stick->GetComponent<game::VariableJoystick>() : nullptr;
    const RectTransform* ring = joystick ? joystick->background.Get() : nullptr;
    if (!ring) return s;
    s.found = true;
    s.radius = ring->sizeDelta * 0.5f;
    s.deadZone = std::abs(joystick->deadZone);
    return s;
}

// The joystick's own arithmetic: raw share of the ring, the dead zone, the rim.
Vec2 ShippedJoystick::InputFor(Vec2 dragPixels, float screenWidth) const {
    namespace jm = game::joystick_math;
    // A screen 2250 pixels wide gives a scale of 2.
    const Vec2 raw = jm::RawInput(dragPixels, Vec2(0.0f), radius, screenWidth / ReferenceWidth);
    const float magnitude = glm::length(raw);
    // A drag of almost no length has no direction; zero avoids dividing by it.
    const Vec2 normalised = magnitude > 0.00001f ? raw / magnitude : Vec2(0.0f);
    return jm::LimitInput(raw, magnitude, normalised, deadZone);
}

}  // namespace hb::labs
