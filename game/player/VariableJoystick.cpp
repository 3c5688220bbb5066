/*
 * Turns touches into joystick input and steers the weapon's flight along with them. A press closes
 * the shop, places the background unless the mode is Fixed, starts the weapon flying and then
 * reaches the base joystick; a release undoes this in the same order. Win, Fail and Deactivate
 * events go through the same release path, so a round that ends mid-drag also lets go of the
 * weapon.
 */
#include "game/player/VariableJoystick.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/player/SwordController.h"
#include "game/ui/ShopScreen.h"

namespace hb::game {

HB_ENUM(JoystickType, "Fixed", "Floating", "Dynamic");
HB_COMPONENT(VariableJoystick, "VariableJoystick", [](auto& f) {
    f.template Base<Joystick>();
    f.Field("moveThreshold", &VariableJoystick::moveThreshold);
    f.Field("joystickType", &VariableJoystick::joystickType);
});

namespace {
const Statics::Registration reset{[] { VariableJoystick::Instance = nullptr; }};
}  // namespace

void VariableJoystick::OnCreate() { Instance = this; }

void VariableJoystick::OnEnable() {
    GameEvents::Win.Subscribe(this, &VariableJoystick::ResetJoystick);
    GameEvents::Fail.Subscribe(this, &VariableJoystick::ResetJoystick);
    GameEvents::Deactivate.Subscribe(this, &VariableJoystick::ResetJoystick);
}

void VariableJoystick::OnDisable() {
    GameEvents::Win.Unsubscribe(this, &VariableJoystick::ResetJoystick);
    GameEvents::Fail.Unsubscribe(this, &VariableJoystick::ResetJoystick);
    GameEvents::Deactivate.Unsubscribe(this, &VariableJoystick::ResetJoystick);
}

void VariableJoystick::OnFirstFrame() {
    Joystick::OnFirstFrame();
    // Must be read before SetMode: in Fixed mode SetMode writes fixedPosition back to the
    // background, which would otherwise jump to the field's initial zero.
    if (RectTransform* bg = background.Get()) fixedPosition = bg->anchoredPosition;
    SetMode(joystickType);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    if (type == JoystickType::Fixed) {
        if (RectTransform* bg = background.Get()) bg->anchoredPosition = fixedPosition;
        ShowBackground(true);
    } else {
        ShowBackground(false);
    }
}

void VariableJoystick::ShowBackground(bool shown) {
    if (RectTransform* bg = background.Get()) bg->gameObject().SetActive(shown);
}

void VariableJoystick::OnPointerDown(const Touch& touch) {
    if (ShopScreen* shop = ShopScreen::Instance.Get()) shop->CloseShop();
    if (joystickType != JoystickType::Fixed) {
        if (RectTransform* bg = background.Get()) bg->anchoredPosition = ScreenPointToAnchoredPosition(touch.position);
        ShowBackground(true);
    }
    if (SwordController* sword = SwordController::Instance.Get()) sword->StartFlying();
    Joystick::OnPointerDown(touch);
}

void VariableJoystick::OnPointerUp(const Touch* touch) {
    if (joystickType != JoystickType::Fixed) ShowBackground(false);
    if (SwordController* sword = SwordController::Instance.Get()) sword->StopFlying();
    Joystick::OnPointerUp(touch);
}

// Only Dynamic mode drags the background after the finger, by the part of the pull beyond
// moveThreshold. With a threshold of 1, a magnitude of 1.4 to the right and a radius of 100, it
// moves 40 to the right. The base still gets the unchanged magnitude.
void VariableJoystick::HandleInput(float magnitude, Vec2 normalised, Vec2 radius, const ScreenProjection* camera) {
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold) {
        if (RectTransform* bg = background.Get()) bg->anchoredPosition += normalised * (magnitude - moveThreshold) * radius;
    }
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}

void VariableJoystick::ResetJoystick() {
    CentreRectangles();
    // No touch ended this gesture, hence the null; the call still hides a non-fixed background and
    // stops the weapon.
    OnPointerUp(nullptr);
}

}  // namespace hb::game
