#include "game/player/UICloser.h"

#include "game/player/VariableJoystick.h"

namespace hb::game {

void UICloser::OnPointerDown(const Touch& touch) {
    // TODO(game manager): GameManager::Instance->StartGame() goes here once it lands.
    if (VariableJoystick* j = VariableJoystick::Instance.Get()) j->OnPointerDown(touch);
}

void UICloser::OnDrag(const Touch& touch) {
    if (VariableJoystick* j = VariableJoystick::Instance.Get()) j->OnDrag(touch);
}

void UICloser::OnPointerUp(const Touch* touch) {
    if (VariableJoystick* j = VariableJoystick::Instance.Get()) j->OnPointerUp(touch);
}

}  // namespace hb::game
