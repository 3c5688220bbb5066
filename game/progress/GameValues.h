#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/DataSerialization.h"
#include "game/progress/PlayerData.h"
#include "game/shared/LevelConfig.h"
#include "game/shared/WeaponDataConfig.h"

namespace hb::game {

// The facade through which every part of the game reads and changes progress: the player record
// in memory, the per-level counters and the finish multiplier. Nearly everything is static; the one
// scene component exists so the engine tells it about creation, focus loss and pause.
class GameValues : public Component {
public:
    const char* TypeName() const override { return "GameValues"; }

    // --- static state (program-start values in ResetStatics) ---
    static inline std::unique_ptr<game::PlayerData> _playerData;
    static inline bool HasNoAds = false;
    static inline bool finished = false;
    static inline const WeaponDataConfig* CurrentEquipWeaponConfig = nullptr;
    static inline int32_t softCurrency = 0;  // collected in the current level, not the balance
    static inline int32_t headShotReward = 0;
    static inline int32_t kills = 0;
    static inline int32_t headshots = 0;
    static inline int32_t bosses = 0;
    static inline int32_t bossesReward = 0;
    static inline bool gotWeaponFromBooster = false;
    static inline std::unique_ptr<DataSerialization> dataSerialization;
    static inline int32_t weaponFromBooster = 0;
    static inline bool alreadyIncreasedLevel = false;
    static inline int32_t finishMultiplier = 1;
    static inline std::string showReason = "finish_periodic_level_";

    static void ResetStatics();

    // --- properties over the record ---
    static game::PlayerData& PlayerData();
    static std::vector<const LevelConfig*>& LevelConfigs() { return PlayerData().levelConfigs; }
    static bool Sound() { return PlayerData().sound; }
    static bool Vibration() { return PlayerData().vibration; }
    static WeaponType CurrentEquipWeapon() { return PlayerData().currentEquipWeapon; }
    static std::vector<std::string>& BoughtWeapons() { return PlayerData().boughtWeapons; }

    // --- operations on the record ---
    static int32_t GetCurrentLevel();
    static void IncreaseLevel();
    void RateUsIncreaseLevelFix();
    void DecreaseLevel();
    static void SetCurrentLevel(int32_t level);
    static int32_t GetLevelCount();
    static void SetLevelCount(int32_t value);
    static bool GetRandomLevel();
    static void SetRandomLevel(bool isRandom);
    static std::vector<const LevelConfig*>& GetLevelList();
    static void RefreshLevelList(const std::vector<const LevelConfig*>& list);
    static int32_t GetCurrency();
    static void AddCurrency(int32_t amount);
    static void DecreaseCurrency(int32_t currency);
    static void SetSoundSettings(bool active);
    static void SetVibrationSettings(bool active);
    static bool GetVibrationSettings();
    static void SetCurrentEquipWeapon(const WeaponDataConfig* weaponConfig);
    static void AddWeapon(const std::string& id);
    // True when the weapon is NOT bought: the ids of the catalogue are "00" + number.
    static bool CheckIsWeaponBought(int32_t weaponId);
    static void SetCurrentWeapon(int32_t weaponId);
    static int32_t GetSelectedWeapon();
    static void AlreadyRateUs();
    static bool AlreadyRated();

    // --- operations on the per-level values ---
    static void ResetLevelValues();
    static void SetMultilier(int32_t index);
    static int32_t GetMultiplier();
    static void SetWeaponFromBooster(int32_t weaponFromBoosterInt);
    static int32_t DoubleCheck();
    static bool CheckIsWeaponGotFromReward();
    static void RateUsByPlayer();
    static void RateUsFinish(const std::string& rateReason);
    static std::string GetRateUsReason();

    // --- storage ---
    void Initialize();
    static void LoadPlayerData();
    static void SavePlayerData();
    // Saves the record and has the store write it to disk at once (a purchase).
    static void SavePlayerDataToDisk();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnPauseChanged(bool paused) override;
};

}  // namespace hb::game
