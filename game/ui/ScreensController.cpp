/*
 * Builds the screens from the list and switches between them. Init comes first: it creates a
 * screen from each usable entry, deactivates them all and activates the first. Later switches go
 * through ActivateCertainScreen, which finds a screen by type, deactivates all of them, activates
 * the one found and records its type.
 */
#include "game/ui/ScreensController.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ui/BaseScreen.h"
#include "game/ui/ScreenData.h"

namespace hb::game {

HB_COMPONENT(ScreensController, "ScreensController", [](auto& f) {
    f.Field("screensData", &ScreensController::screensData);
});

void ScreensController::Init() {
    // Set before CreateScreens, which uses it as the parent of each new screen.
    tr = &gameObject();
    _screensData = screensData;
    CreateScreens();
    DeactivateAllScreens();
    // Activated directly, so currentScreen is not changed here; OnEnable is what sets it to Lobby.
    if (!_screens.empty())
        if (BaseScreen* first = _screens[firstScreen].Get()) first->Activate();
}

void ScreensController::CreateScreens() {
    if (!_screensData || !scene()) return;
    for (const ScreenData* entry : _screensData->List()) {
        if (!entry || !entry->ScreenTemplate()) {
            Log::Error("Screen list entry without a screen template");
            continue;
        }
        std::unique_ptr<GameObject> tree = entry->ScreenTemplate()->Build();
        if (!tree) continue;
        GameObject* copy = scene()->Instantiate(std::move(tree), tr.Get());
        BaseScreen* screen = copy->GetComponent<BaseScreen>();
        if (!screen) {
            Log::Error("Screen template " + entry->ScreenTemplate()->assetId + " has no screen component at its root");
            continue;
        }
        screen->Init(entry->ScreenType());
        // Skipped entries take no place here: if entry 0 has no template, entry 1 lands at index 0
        // and becomes the first screen.
        _screens.push_back(screen);
    }
}

void ScreensController::DeactivateAllScreens() {
    for (const Ref<BaseScreen>& s : _screens)
        if (BaseScreen* screen = s.Get()) screen->Deactivate();
}

void ScreensController::ActivateCertainScreen(ScreenType screenType) {
    BaseScreen* screen = GetScreenByType(screenType);
    // The list must hold every type the game asks for; a missing one leaves the screens as they are.
    if (!screen) {
        Log::Error("No screen of type " + std::to_string(static_cast<int>(screenType)) + " in the screen list");
        return;
    }
    DeactivateAllScreens();
    screen->Activate();
    // RateUs is shown without being recorded, so GetCurrentScreen keeps answering with the screen
    // before it.
    if (screen->ScreenType() != ScreenType::RateUs) currentScreen = screen->ScreenType();
}

BaseScreen* ScreensController::GetScreenByType(ScreenType screenType) const {
    // When two screens share a type, the one created first is returned.
    for (const Ref<BaseScreen>& s : _screens)
        if (BaseScreen* screen = s.Get(); screen && screen->ScreenType() == screenType) return screen;
    return nullptr;
}

}  // namespace hb::game
