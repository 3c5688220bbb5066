/*
 * Rewrites the label from the shared finish multiplier on enable and again at each AnalyticsFix.
 */
#include "game/ui/FinishMultiplierText.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"

namespace hb::game {

void FinishMultiplierText::OnEnable() {
    // Written at once, because an AnalyticsFix raised while this was disabled did not reach it.
    Refresh();
    GameEvents::AnalyticsFix.Subscribe(this, &FinishMultiplierText::Refresh);
}

void FinishMultiplierText::OnDisable() { GameEvents::AnalyticsFix.Unsubscribe(this, &FinishMultiplierText::Refresh); }

void FinishMultiplierText::Refresh() {
    if (Text* t = label.Get()) t->text = preText + std::to_string(GameValues::finishMultiplier);
}

}  // namespace hb::game
