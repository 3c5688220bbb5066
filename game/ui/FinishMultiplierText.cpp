/*
 * Writes preText and the current GameValues::finishMultiplier into a label, once on enabling and
 * again at each AnalyticsFix event received while enabled.
 */
#include "game/ui/FinishMultiplierText.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"

namespace hb::game {

HB_COMPONENT(FinishMultiplierText, "FinishMultiplierText", [](auto& f) {
    f.Field("preText", &FinishMultiplierText::preText);
    f.Field("label", &FinishMultiplierText::label);
});

void FinishMultiplierText::OnEnable() {
    // Written at once as well, because an AnalyticsFix raised while this was disabled did not
    // reach it.
    Refresh();
    GameEvents::AnalyticsFix.Subscribe(this, &FinishMultiplierText::Refresh);
}

void FinishMultiplierText::OnDisable() { GameEvents::AnalyticsFix.Unsubscribe(this, &FinishMultiplierText::Refresh); }

void FinishMultiplierText::Refresh() {
    if (Text* t = label.Get()) t->text = preText + std::to_string(GameValues::finishMultiplier);
}

}  // namespace hb::game
