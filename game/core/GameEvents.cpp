/*
 * Empties the game's event slots together, both on request and through the reset registered with
 * Statics.
 */
#include "game/core/GameEvents.h"

#include "engine/core/Statics.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { GameEvents::ClearAll(); }};
}

// Slots are listed by hand, so a new one must be added here or its subscribers would survive a
// reset.
void GameEvents::ClearAll() {
    StartLevel.Clear();
    StartGame.Clear();
    StartFlying.Clear();
    UpdateLiquid.Clear();
    RefreshLevel.Clear();
    RestartSameLevel.Clear();
    Win.Clear();
    FinishAnimation.Clear();
    Fail.Clear();
    Deactivate.Clear();
    FinishFlight.Clear();
    StopFlight.Clear();
    AnalyticsFix.Clear();
    IncreaseLevel.Clear();
    MissionStarted.Clear();
    MissionComplete.Clear();
    MissionFailed.Clear();
    AddSoftCurrency.Clear();
    DecreaseSoftCurrency.Clear();
    EquipWeapon.Clear();
    WeaponBooster.Clear();
}

}  // namespace hb::game
