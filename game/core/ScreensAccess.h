#pragma once
#include "game/shared/ScreenType.h"

namespace hb::game {

// What the game manager asks of UiManager's screens controller. The interface installs its
// implementation in Instance when UiManager is created; without one the calls do nothing.
class ScreensAccess {
public:
    virtual ~ScreensAccess() = default;
    // A plain write of the controller's currentScreen: nothing is shown or hidden.
    virtual void SetCurrentScreen(ScreenType type) = 0;
    virtual void ActivateScreen(ScreenType type) = 0;
    virtual ScreenType CurrentScreen() const = 0;

    static inline ScreensAccess* Instance = nullptr;
};

}  // namespace hb::game
