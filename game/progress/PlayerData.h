#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/LevelConfig.h"
#include "game/shared/WeaponType.h"

namespace hb::game {

// All progress that survives between runs, stored as one compact JSON object.
struct PlayerData {
    int32_t currentLevel = 0;  // counted from 0; shown as currentLevel + 1
    int32_t levelCount = 0;    // level builds so far, retries included
    int32_t softCurrency = 0;  // the balance
    bool alreadyRateUs = false;
    bool sound = true;
    bool vibration = true;
    bool isRandomLevel = false;
    WeaponType currentEquipWeapon = WeaponType::DefaultSword;
    std::vector<std::string> boughtWeapons;
    std::vector<const LevelConfig*> levelConfigs;  // the random-order queue
    int32_t selectedWeapon = 0;
};

// The record's JSON form: eleven members in declaration order, compact. A queue entry is the level
// asset's id.
std::string ToJson(const PlayerData& data);

struct PlayerDataReadResult {
    std::optional<PlayerData> data;      // empty when the text cannot be used at all
    std::vector<std::string> problems;   // what was wrong, for the log
};

// Reads a record. Missing members take their defaults and unknown ones are ignored. A member of the
// wrong kind or out of its range (a negative level, a weapon type that does not exist) takes its
// default, a list element or queue entry that does not read is dropped, each with a problem noted:
// the members that read are always kept. Only text that is not a JSON object yields no record.
PlayerDataReadResult FromJson(const std::string& text);

}  // namespace hb::game
