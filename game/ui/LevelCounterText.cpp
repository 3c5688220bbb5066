/*
 * Rewrites a label with preText and the level number at each StartLevel event received while
 * enabled. Enabling alone writes nothing, so the earlier text stays until then.
 */
#include "game/ui/LevelCounterText.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvents.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"

namespace hb::game {

HB_COMPONENT(LevelCounterText, "LevelCounterText", [](auto& f) {
    f.Field("preText", &LevelCounterText::preText);
    f.Field("levelText", &LevelCounterText::levelText);
});

void LevelCounterText::OnEnable() { GameEvents::StartLevel.Subscribe(this, &LevelCounterText::LevelChanged); }
void LevelCounterText::OnDisable() { GameEvents::StartLevel.Unsubscribe(this, &LevelCounterText::LevelChanged); }

void LevelCounterText::LevelChanged(const LevelConfig*) {
    // Levels count from 0, so 0 is shown as 1; widening before the addition avoids a 32-bit
    // overflow.
    if (Text* t = levelText.Get()) t->text = preText + std::to_string(int64_t(GameValues::GetCurrentLevel()) + 1);
}

}  // namespace hb::game
