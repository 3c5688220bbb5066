/*
 * Connects the try-again button to a level restart: while the component is enabled, a click raises
 * RestartSameLevel and then asks the ScreensController for the in-game screen.
 */
#include "game/ui/FailScreen.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "game/ui/BaseScreen.h"
#include "game/ui/ScreensController.h"
#include "game/ui/UiManager.h"

namespace hb::game {

HB_COMPONENT(FailScreen, "FailScreen", [](auto& f) {
    f.template Base<BaseScreen>();
    f.Field("tryAgainButton", &FailScreen::tryAgainButton);
});

void FailScreen::OnEnable() {
    if (Button* b = tryAgainButton.Get()) b->onClick.Subscribe(this, &FailScreen::OnTryAgainClick);
}

void FailScreen::OnDisable() {
    if (Button* b = tryAgainButton.Get()) b->onClick.Unsubscribe(this, &FailScreen::OnTryAgainClick);
}

void FailScreen::OnTryAgainClick() {
    // Raised ahead of the screen switch and independent of it: with no UiManager or controller the
    // restart still goes out.
    GameEvents::RestartSameLevel.Raise();
    if (UiManager* ui = UiManager::Instance.Get())
        if (ScreensController* c = ui->ScreensController()) c->ActivateCertainScreen(ScreenType::InGame);
}

}  // namespace hb::game
