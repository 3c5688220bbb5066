/*
 * Enables or disables five optional interface components in one pass.
 */
#include "game/ui/UIDisabler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Statics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace hb::game {

HB_COMPONENT(UIDisabler, "UIDisabler", [](auto& f) {
    f.Field("uiCanvas", &UIDisabler::uiCanvas);
    f.Field("shopCanvas", &UIDisabler::shopCanvas);
    f.Field("uiCamera", &UIDisabler::uiCamera);
    f.Field("joystickBG", &UIDisabler::joystickBG);
    f.Field("joystick", &UIDisabler::joystick);
});

namespace {
// Statics outlive the component, so this callback returns both to their initial values.
const Statics::Registration reset{[] {
    UIDisabler::Instance = nullptr;
    UIDisabler::disableBlood = false;
}};
}  // namespace

// Earlier states are not remembered: SetAll(true) also enables a part that was already disabled
// before the interface was switched off.
void UIDisabler::SetAll(bool enabled) {
    Component* parts[] = {uiCanvas.Get(), shopCanvas.Get(), uiCamera.Get(), joystick.Get(), joystickBG.Get()};
    for (Component* c : parts)
        if (c) c->SetEnabled(enabled);
}

}  // namespace hb::game
