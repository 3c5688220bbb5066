#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace hb::game {

class LevelConfig;

// The static event bus: the 21 slots through which the game's components announce the moments of
// a level. Slots live for the whole run; nothing clears them when a level changes.
struct GameEvents {
    static inline Event<const LevelConfig*> StartLevel{"StartLevel"};
    static inline Event<> StartGame{"StartGame"};
    static inline Event<> StartFlying{"StartFlying"};
    static inline Event<float> UpdateLiquid{"UpdateLiquid"};
    static inline Event<> RefreshLevel{"RefreshLevel"};
    static inline Event<> RestartSameLevel{"RestartSameLevel"};
    static inline Event<> Win{"Win"};
    static inline Event<> FinishAnimation{"FinishAnimation"};
    static inline Event<> Fail{"Fail"};
    static inline Event<> Deactivate{"Deactivate"};
    static inline Event<> FinishFlight{"FinishFlight"};
    static inline Event<> StopFlight{"StopFlight"};
    static inline Event<> AnalyticsFix{"AnalyticsFix"};
    static inline Event<> IncreaseLevel{"IncreaseLevel"};
    static inline Event<std::string> MissionStarted{"MissionStarted"};
    static inline Event<> MissionComplete{"MissionComplete"};
    static inline Event<> MissionFailed{"MissionFailed"};
    static inline Event<int32_t> AddSoftCurrency{"AddSoftCurrency"};
    static inline Event<int32_t> DecreaseSoftCurrency{"DecreaseSoftCurrency"};
    static inline Event<> EquipWeapon{"EquipWeapon"};
    static inline Event<int32_t> WeaponBooster{"WeaponBooster"};

    // Empties every slot (program-start state).
    static void ClearAll();
};

}  // namespace hb::game
