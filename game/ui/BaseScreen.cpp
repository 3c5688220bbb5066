/*
 * Switches a screen's canvas on and off through virtual Show and Hide; calling those directly
 * leaves the active flag unchanged.
 */
#include "game/ui/BaseScreen.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace hb::game {

HB_COMPONENT(BaseScreen, "BaseScreen", [](auto& f) { f.Field("root", &BaseScreen::root); });

// The flag is set first, so an overriding Show already sees IsActive() as true.
void BaseScreen::Activate() {
    _isActive = true;
    Show();
}

void BaseScreen::Deactivate() {
    _isActive = false;
    Hide();
}

void BaseScreen::Show() {
    if (Canvas* c = root.Get()) c->SetEnabled(true);
}

void BaseScreen::Hide() {
    if (Canvas* c = root.Get()) c->SetEnabled(false);
}

}  // namespace hb::game
