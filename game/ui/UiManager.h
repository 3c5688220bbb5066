#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class GameObject;
}

namespace hb::game {

class ScreensController;

// The interface's singleton: starts the screens when it is created and shows the joystick only
// while the player has control.
class UiManager : public Component {
public:
    const char* TypeName() const override { return "UiManager"; }

    static inline Ref<UiManager> Instance;
    Ref<game::ScreensController> screensController;
    Ref<GameObject> joystick;

    game::ScreensController* ScreensController() const { return screensController.Get(); }

    void ActivateJoystick();
    void DeactivateJoystick();
    void Initialize();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb::game
