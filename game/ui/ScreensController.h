#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/ScreenType.h"

namespace hb {
class GameObject;
}

namespace hb::game {

class BaseScreen;
class ScreensData;

// Creates one screen per entry of the screen list under its own object, shows one at a time and
// remembers the type of the current one.
class ScreensController : public Component {
public:
    const char* TypeName() const override { return "ScreensController"; }

    const ScreensData* screensData = nullptr;
    static constexpr int32_t firstScreen = 0;
    Ref<GameObject> tr;
    const ScreensData* _screensData = nullptr;
    std::vector<Ref<BaseScreen>> _screens;
    ScreenType currentScreen = ScreenType::Undefined;

    void Init();
    void CreateScreens();
    void DeactivateAllScreens();
    void ActivateCertainScreen(ScreenType screenType);
    void SetCurrentScreen(ScreenType screenType) { currentScreen = screenType; }
    ScreenType GetCurrentScreen() const { return currentScreen; }
    BaseScreen* GetScreenByType(ScreenType screenType) const;

    void OnEnable() override { currentScreen = ScreenType::Lobby; }
};

}  // namespace hb::game
