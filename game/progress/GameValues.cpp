/*
 * Holds the player's progress in memory and moves it to and from the key-value store. Creating the
 * component builds the store adapter and loads the record; from then on the static accessors work
 * on that record, while before it they fall back to a scratch one. Setters change memory only.
 * Losing focus or pausing hands the record to the store, and a newly won level is also flushed to
 * disk. The per-level counters live beside the record and are not saved.
 */
#include "game/progress/GameValues.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "engine/core/Statics.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameEvents.h"
#include "game/progress/LocalStoreSerialization.h"

namespace hb::game {
// Created by the root scene; it has no editable fields.
HB_COMPONENT(GameValues, "GameValues");

namespace {
const Statics::Registration reset{[] { GameValues::ResetStatics(); }};

// Read before the component is created (never in the game's own flow), the record is a scratch
// one that is never saved, so nothing can overwrite the stored progress with defaults.
game::PlayerData& Scratch() {
    static game::PlayerData scratch;
    return scratch;
}
}  // namespace

// Dropping the record and the serializer sends the accessors back to the scratch record and turns
// saving into a no-op until Initialize runs again. The scratch record is cleared too, so values
// written to it do not carry over.
void GameValues::ResetStatics() {
    _playerData.reset();
    Scratch() = game::PlayerData{};
    HasNoAds = false;
    finished = false;
    CurrentEquipWeaponConfig = nullptr;
    ResetLevelValues();
    gotWeaponFromBooster = false;
    dataSerialization.reset();
    weaponFromBooster = 0;
    alreadyIncreasedLevel = false;
    finishMultiplier = 1;
    showReason = "finish_periodic_level_";
}

// Do not keep the returned reference across a load: LoadPlayerData installs a new record, and an
// older reference would still point at the scratch or the replaced one.
game::PlayerData& GameValues::PlayerData() { return _playerData ? *_playerData : Scratch(); }

int32_t GameValues::GetCurrentLevel() { return PlayerData().currentLevel; }

void GameValues::IncreaseLevel() {
    // The flag lets one win count once: a second call before RefreshLevel or RestartSameLevel
    // clears it neither advances the level nor writes to disk.
    const bool advanced = !alreadyIncreasedLevel;
    if (advanced) PlayerData().currentLevel = SaturatingAdd(PlayerData().currentLevel, 1);
    alreadyIncreasedLevel = true;
    // A phone may kill the game at any moment after a win without telling it: the won level (and
    // the reward the win screen added just before) goes to disk now, in one small atomic write.
    if (advanced) SavePlayerDataToDisk();
}

void GameValues::RateUsIncreaseLevelFix() {
    alreadyIncreasedLevel = false;
    finishMultiplier = 1;
}

// Stops at the first level: 1 becomes 0, and 0 stays 0.
void GameValues::DecreaseLevel() {
    if (PlayerData().currentLevel >= 1) PlayerData().currentLevel -= 1;
}

// Takes the level as shown, counted from 1, while the record counts from 0: passing 5 stores 4.
void GameValues::SetCurrentLevel(int32_t level) { PlayerData().currentLevel = SaturatingAdd(level, -1); }
int32_t GameValues::GetLevelCount() { return PlayerData().levelCount; }
void GameValues::SetLevelCount(int32_t value) { PlayerData().levelCount = value; }
bool GameValues::GetRandomLevel() { return PlayerData().isRandomLevel; }
void GameValues::SetRandomLevel(bool isRandom) { PlayerData().isRandomLevel = isRandom; }
std::vector<const LevelConfig*>& GameValues::GetLevelList() { return PlayerData().levelConfigs; }

void GameValues::RefreshLevelList(const std::vector<const LevelConfig*>& list) {
    // The game manager hands over the record's own list; copying onto itself would be harmless
    // but pointless.
    if (&list != &PlayerData().levelConfigs) PlayerData().levelConfigs = list;
}

int32_t GameValues::GetCurrency() { return PlayerData().softCurrency; }
void GameValues::AddCurrency(int32_t amount) { PlayerData().softCurrency = SaturatingAdd(PlayerData().softCurrency, amount); }

// An amount above the balance changes nothing and reports nothing: with 50 held, asking for 80
// leaves 50. Callers that must know whether it was paid have to compare with GetCurrency
// themselves.
void GameValues::DecreaseCurrency(int32_t currency) {
    if (PlayerData().softCurrency >= currency)
        PlayerData().softCurrency = SaturatingSub(PlayerData().softCurrency, currency);
}

void GameValues::SetSoundSettings(bool active) { PlayerData().sound = active; }
void GameValues::SetVibrationSettings(bool active) { PlayerData().vibration = active; }
bool GameValues::GetVibrationSettings() { return PlayerData().vibration; }

// Only the weapon type goes into the saved record; the config pointer lives in memory and loading
// does not restore it. Null leaves both as they were, so the two stay in step.
void GameValues::SetCurrentEquipWeapon(const WeaponDataConfig* weaponConfig) {
    if (!weaponConfig) return;
    PlayerData().currentEquipWeapon = weaponConfig->weaponType;
    CurrentEquipWeaponConfig = weaponConfig;
}

// Keeps each id once. CheckIsWeaponBought compares whole strings, so an id has to be in its "00" +
// number form to be found there.
void GameValues::AddWeapon(const std::string& id) {
    auto& bought = PlayerData().boughtWeapons;
    for (const std::string& b : bought)
        if (b == id) return;
    bought.push_back(id);
}

bool GameValues::CheckIsWeaponBought(int32_t weaponId) {
    // The prefix is fixed, not padding to a width: 3 gives "003" and 12 gives "0012".
    const std::string id = "00" + std::to_string(weaponId);
    for (const std::string& b : PlayerData().boughtWeapons)
        if (b == id) return false;
    return true;
}

void GameValues::SetCurrentWeapon(int32_t weaponId) { PlayerData().selectedWeapon = weaponId; }
int32_t GameValues::GetSelectedWeapon() { return PlayerData().selectedWeapon; }
void GameValues::AlreadyRateUs() { PlayerData().alreadyRateUs = true; }
bool GameValues::AlreadyRated() { return PlayerData().alreadyRateUs; }

// Leaves finishMultiplier and alreadyIncreasedLevel alone; RateUsIncreaseLevelFix resets those
// when a level is refreshed or restarted.
void GameValues::ResetLevelValues() {
    softCurrency = 0;
    headShotReward = 0;
    kills = 0;
    headshots = 0;
    bosses = 0;
    bossesReward = 0;
}

void GameValues::SetMultilier(int32_t index) { finishMultiplier = index; }
int32_t GameValues::GetMultiplier() { return finishMultiplier; }
void GameValues::SetWeaponFromBooster(int32_t weaponFromBoosterInt) {
    // Stored one higher than the argument: passing 4 stores 5, and CheckIsWeaponGotFromReward then
    // looks for "005".
    weaponFromBooster = SaturatingAdd(weaponFromBoosterInt, 1);
}
int32_t GameValues::DoubleCheck() { return weaponFromBooster; }
bool GameValues::CheckIsWeaponGotFromReward() { return CheckIsWeaponBought(weaponFromBooster); }
void GameValues::RateUsByPlayer() { showReason = "by_player"; }
void GameValues::RateUsFinish(const std::string& rateReason) {
    showReason = rateReason + std::to_string(PlayerData().currentLevel);
}
std::string GameValues::GetRateUsReason() { return showReason; }

void GameValues::Initialize() {
    dataSerialization = std::make_unique<LocalStoreSerialization>(KeyValueStore::Main());
    LoadPlayerData();
}

void GameValues::LoadPlayerData() {
    if (!dataSerialization) return;
    const std::string text = dataSerialization->Load();
    // Nothing stored means a first run: the defaults become a real record, which later saves may
    // write.
    if (text.empty()) {
        _playerData = std::make_unique<game::PlayerData>();
        return;
    }
    PlayerDataReadResult read = FromJson(text);
    for (const std::string& problem : read.problems) Log::Report(LogLevel::Warning, problem);
    // Damaged members have already fallen back to their defaults here, so data is missing only
    // when the text as a whole is unusable.
    if (read.data) {
        _playerData = std::make_unique<game::PlayerData>(std::move(*read.data));
        return;
    }
    // Unreadable: keep the text under a key of its own before the fresh record replaces it.
    std::string backupKey = "(not kept)";
    if (auto* local = dynamic_cast<LocalStoreSerialization*>(dataSerialization.get())) backupKey = local->Backup(text);
    Log::Report(LogLevel::Warning, "the saved progress could not be read; it is kept under key \"" + backupKey +
                                       "\" and the game starts with fresh progress");
    _playerData = std::make_unique<game::PlayerData>();
}

void GameValues::SavePlayerData() {
    // Never write before the record was loaded: that would replace the stored progress.
    if (!_playerData || !dataSerialization) return;
    dataSerialization->Save(ToJson(*_playerData));
}

void GameValues::SavePlayerDataToDisk() {
    if (!_playerData || !dataSerialization) return;
    // Save only replaces the text held by the store, so it must come before Flush, or the disk
    // would get the previous record.
    SavePlayerData();
    dataSerialization->Flush();
}

void GameValues::OnCreate() { Initialize(); }

void GameValues::OnEnable() {
    // IncreaseLevel is static and subscribed without an object, unlike the two below; OnDisable
    // has to remove each in the same form.
    GameEvents::IncreaseLevel.Subscribe(&GameValues::IncreaseLevel);
    GameEvents::RefreshLevel.Subscribe(this, &GameValues::RateUsIncreaseLevelFix);
    GameEvents::RestartSameLevel.Subscribe(this, &GameValues::RateUsIncreaseLevelFix);
}

void GameValues::OnDisable() {
    GameEvents::IncreaseLevel.Unsubscribe(&GameValues::IncreaseLevel);
    GameEvents::RefreshLevel.Unsubscribe(this, &GameValues::RateUsIncreaseLevelFix);
    GameEvents::RestartSameLevel.Unsubscribe(this, &GameValues::RateUsIncreaseLevelFix);
}

void GameValues::OnFocusChanged(bool hasFocus) {
    if (!hasFocus) SavePlayerData();
}

void GameValues::OnPauseChanged(bool paused) {
    if (paused) SavePlayerData();
}

}  // namespace hb::game
