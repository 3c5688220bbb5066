/*
 * Starts the game before the joystick sees the press, then passes press, drag and release to
 * whichever joystick is live at that moment; a missing manager or joystick just skips its own
 * step.
 */
#include "game/player/UICloser.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/player/VariableJoystick.h"

namespace hb::game {

HB_COMPONENT(UICloser, "UICloser");

void UICloser::OnPointerDown(const Touch& touch) {
    if (GameManager* gm = GameManager::Instance) gm->StartGame();
    if (VariableJoystick* j = VariableJoystick::Instance.Get()) j->OnPointerDown(touch);
}

void UICloser::OnDrag(const Touch& touch) {
    if (VariableJoystick* j = VariableJoystick::Instance.Get()) j->OnDrag(touch);
}

void UICloser::OnPointerUp(const Touch* touch) {
    if (VariableJoystick* j = VariableJoystick::Instance.Get()) j->OnPointerUp(touch);
}

}  // namespace hb::game
