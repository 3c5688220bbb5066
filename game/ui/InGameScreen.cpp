/*
 * Turns the Win and Fail events into screen changes: a win switches at once, while a failure
 * starts a task that waits before it switches and raises MissionFailed.
 */
#include "game/ui/InGameScreen.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameEvents.h"
#include "game/ui/BaseScreen.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"

namespace hb::game {

HB_COMPONENT(InGameScreen, "InGameScreen", [](auto& f) {
    f.template Base<BaseScreen>();
    f.Field("levelCount", &InGameScreen::levelCount);
});

namespace {
void ShowScreen(ScreenType type) {
    if (UiManager* ui = UiManager::Instance.Get())
        if (ScreensController* c = ui->ScreensController()) c->ActivateCertainScreen(type);
}
}  // namespace

void InGameScreen::OnEnable() {
    GameEvents::Win.Subscribe(this, &InGameScreen::Win);
    GameEvents::Fail.Subscribe(this, &InGameScreen::Fail);
}

void InGameScreen::OnDisable() {
    GameEvents::Win.Unsubscribe(this, &InGameScreen::Win);
    GameEvents::Fail.Unsubscribe(this, &InGameScreen::Fail);
}

void InGameScreen::Win() { ShowScreen(ScreenType::Win); }

void InGameScreen::Fail() { StartTask(FailDelay()); }

Task InGameScreen::FailDelay() {
    co_await WaitSeconds(1.0);
    // MissionFailed follows the request for the fail screen, and is raised even when ShowScreen
    // finds no UiManager or controller and does nothing.
    ShowScreen(ScreenType::Fail);
    GameEvents::MissionFailed.Raise();
}

}  // namespace hb::game
