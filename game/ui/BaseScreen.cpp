/*
 * Activate and Deactivate set the flag and then call the virtual Show or Hide, which here switch
 * only the canvas.
 */
#include "game/ui/BaseScreen.h"

#include "engine/ui/Canvas.h"

namespace hb::game {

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
