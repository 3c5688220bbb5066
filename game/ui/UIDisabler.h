#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class Canvas;
class Image;
}  // namespace hb

namespace hb::game {

// Switches the whole interface off and on (bound to interface or animation events in data) and
// holds the blood switch the blood effects consult.
class UIDisabler : public Component {
public:
    const char* TypeName() const override { return "UIDisabler"; }

    static inline Ref<UIDisabler> Instance;
    Ref<Canvas> uiCanvas;
    Ref<Canvas> shopCanvas;
    Ref<Component> uiCamera;
    Ref<Image> joystickBG;
    Ref<Image> joystick;
    static inline bool disableBlood = false;

    void EnableUI() { SetAll(true); }
    void DisableUI() { SetAll(false); }

    void OnCreate() override { Instance = this; }

private:
    void SetAll(bool enabled);
};

}  // namespace hb::game
