/*
 * Sets the label to half alpha on enable, if there is one.
 */
#include "game/ui/NoThanksButtonFade.h"

#include "engine/ui/Text.h"

namespace hb::game {

void NoThanksButtonFade::OnEnable() {
    if (Text* t = label.Get()) t->SetAlpha(0.5f);
}

}  // namespace hb::game
