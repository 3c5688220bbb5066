/*
 * Starts the screens controller on creation and switches the joystick object from game events:
 * StartGame turns it on, while Win, FinishAnimation, Deactivate and Fail turn it off. The handlers
 * set a fixed state instead of flipping it, so several ending events in a row still leave the
 * joystick off.
 */
#include "game/ui/UiManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "game/core/GameEvents.h"
#include "game/ui/ScreensController.h"

namespace hb::game {

HB_COMPONENT(UiManager, "UiManager", [](auto& f) {
    f.Field("screensController", &UiManager::screensController);
    f.Field("joystick", &UiManager::joystick);
});

namespace {
const Statics::Registration reset{[] { UiManager::Instance = nullptr; }};
}

void UiManager::OnCreate() {
    // Set before Initialize, so code that runs inside Init can already reach the manager through
    // Instance.
    Instance = this;
    Initialize();
}

void UiManager::Initialize() {
    if (game::ScreensController* c = screensController.Get()) c->Init();
}

void UiManager::ActivateJoystick() {
    if (GameObject* j = joystick.Get()) j->SetActive(true);
}

void UiManager::DeactivateJoystick() {
    if (GameObject* j = joystick.Get()) j->SetActive(false);
}

void UiManager::OnEnable() {
    GameEvents::StartGame.Subscribe(this, &UiManager::ActivateJoystick);
    GameEvents::Win.Subscribe(this, &UiManager::DeactivateJoystick);
    GameEvents::FinishAnimation.Subscribe(this, &UiManager::DeactivateJoystick);
    GameEvents::Deactivate.Subscribe(this, &UiManager::DeactivateJoystick);
    GameEvents::Fail.Subscribe(this, &UiManager::DeactivateJoystick);
}

// Mirrors OnEnable pair by pair; an event added there needs its Unsubscribe here. While disabled,
// the joystick keeps its last state.
void UiManager::OnDisable() {
    GameEvents::StartGame.Unsubscribe(this, &UiManager::ActivateJoystick);
    GameEvents::Win.Unsubscribe(this, &UiManager::DeactivateJoystick);
    GameEvents::FinishAnimation.Unsubscribe(this, &UiManager::DeactivateJoystick);
    GameEvents::Deactivate.Unsubscribe(this, &UiManager::DeactivateJoystick);
    GameEvents::Fail.Unsubscribe(this, &UiManager::DeactivateJoystick);
}

}  // namespace hb::game
