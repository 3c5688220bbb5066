#include "game/progress/PlayerData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLookup.h"

namespace hb::game {
namespace {
using Json = nlohmann::ordered_json;

bool ReadInt(const Json& doc, const char* name, int32_t& out, std::string& problem) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_number_integer()) {
        problem = std::string("member \"") + name + "\" is not an integer";
        return false;
    }
    const int64_t v = it->get<int64_t>();
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        problem = std::string("member \"") + name + "\" does not fit in 32 bits";
        return false;
    }
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        problem = std::string("member \"") + name + "\" does not fit in 32 bits";
        return false;
    }
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadBool(const Json& doc, const char* name, bool& out, std::string& problem) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_boolean()) {
        problem = std::string("member \"") + name + "\" is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool ReadStrings(const Json& doc, const char* name, std::vector<std::string>& out, std::string& problem) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_array()) {
        problem = std::string("member \"") + name + "\" is not an array";
        return false;
    }
    std::vector<std::string> values;
    for (const Json& e : *it) {
        if (!e.is_string()) {
            problem = std::string("member \"") + name + "\" holds an element that is not a string";
            return false;
        }
        values.push_back(e.get<std::string>());
    }
    out = std::move(values);
    return true;
}
}  // namespace

std::string ToJson(const PlayerData& d) {
    Json doc = Json::object();
    doc["currentLevel"] = d.currentLevel;
    doc["levelCount"] = d.levelCount;
    doc["softCurrency"] = d.softCurrency;
    doc["alreadyRateUs"] = d.alreadyRateUs;
    doc["sound"] = d.sound;
    doc["vibration"] = d.vibration;
    doc["isRandomLevel"] = d.isRandomLevel;
    doc["currentEquipWeapon"] = static_cast<int32_t>(d.currentEquipWeapon);
    doc["boughtWeapons"] = d.boughtWeapons;
    Json queue = Json::array();
    for (const LevelConfig* level : d.levelConfigs) queue.push_back(level ? Json(level->assetId) : Json(nullptr));
    doc["levelConfigs"] = std::move(queue);
    doc["selectedWeapon"] = d.selectedWeapon;
    return doc.dump();
}

PlayerDataReadResult FromJson(const std::string& text) {
    PlayerDataReadResult result;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        result.problems.push_back("the stored record is not valid JSON");
        return result;
    }
    if (!doc.is_object()) {
        result.problems.push_back("the stored record is not a JSON object");
        return result;
    }
    PlayerData d;
    std::string problem;
    int32_t weapon = 0;
    std::vector<std::string> queueIds;
    const bool ok = ReadInt(doc, "currentLevel", d.currentLevel, problem) &&
                    ReadInt(doc, "levelCount", d.levelCount, problem) &&
                    ReadInt(doc, "softCurrency", d.softCurrency, problem) &&
                    ReadBool(doc, "alreadyRateUs", d.alreadyRateUs, problem) &&
                    ReadBool(doc, "sound", d.sound, problem) && ReadBool(doc, "vibration", d.vibration, problem) &&
                    ReadBool(doc, "isRandomLevel", d.isRandomLevel, problem) &&
                    ReadInt(doc, "currentEquipWeapon", weapon, problem) &&
                    ReadStrings(doc, "boughtWeapons", d.boughtWeapons, problem) &&
                    ReadStrings(doc, "levelConfigs", queueIds, problem) &&
                    ReadInt(doc, "selectedWeapon", d.selectedWeapon, problem);
    if (!ok) {
        result.problems.push_back("the stored record's " + problem);
        return result;
    }
    if (doc.contains("currentEquipWeapon")) d.currentEquipWeapon = static_cast<WeaponType>(weapon);
    for (const std::string& id : queueIds) {
        if (const LevelConfig* level = AssetLookup::Find<LevelConfig>(id)) {
            d.levelConfigs.push_back(level);
        } else {
            result.problems.push_back("the stored level queue names \"" + id +
                                      "\", which is no longer a level; it was dropped from the queue");
        }
    }
    result.data = std::move(d);
    return result;
}

}  // namespace hb::game
