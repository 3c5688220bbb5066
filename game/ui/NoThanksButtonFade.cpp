/*
 * Sets the label's alpha to one half in a single step on each enabling; a missing label is
 * skipped.
 */
#include "game/ui/NoThanksButtonFade.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"

namespace hb::game {

HB_COMPONENT(NoThanksButtonFade, "NoThanksButtonFade", [](auto& f) {
    f.Field("color", &NoThanksButtonFade::color);
    f.Field("label", &NoThanksButtonFade::label);
});

void NoThanksButtonFade::OnEnable() {
    if (Text* t = label.Get()) t->SetAlpha(0.5f);
}

}  // namespace hb::game
