/*
 * Turns the player record into JSON text and back. Reading parses the text, then runs small typed
 * readers over a record that starts with its defaults, so an absent member keeps its default. The
 * first member of a wrong type ends the reading with no record. The level queue comes last and is
 * treated leniently: a bad entry costs only itself.
 */
#include "game/progress/PlayerData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLookup.h"

namespace hb::game {
namespace {
using Json = nlohmann::ordered_json;

// The readers share one contract that FromJson chains on: absent returns true and leaves out
// alone, a good value returns true and sets it, a bad one returns false and fills problem.
bool ReadInt(const Json& doc, const char* name, int32_t& out, std::string& problem) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    // The check is on the JSON type, so 3.0 and "3" are refused as well.
    if (!it->is_number_integer()) {
        problem = std::string("member \"") + name + "\" is not an integer";
        return false;
    }
    const int64_t v = it->get<int64_t>();
    // Unsigned values are tested in their own type, because the largest ones turn negative as
    // int64_t: 18446744073709551615 would become -1 and pass the range test below.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
        problem = std::string("member \"") + name + "\" does not fit in 32 bits";
        return false;
    }
    // What is left for this test are negative numbers too small for 32 bits, such as -3000000000.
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
    // Collected in a local list first, so a bad element halfway leaves out as it was.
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

// The queue is only the order of the random levels to come: whatever in it names no level is
// dropped with a problem noted, and never costs the rest of the record.
void ReadQueue(const Json& doc, std::vector<const LevelConfig*>& out, std::vector<std::string>& problems) {
    auto it = doc.find("levelConfigs");
    if (it == doc.end()) return;
    if (!it->is_array()) {
        problems.push_back(std::string("the stored level queue is ") + it->type_name() + ", not a list; it was dropped");
        return;
    }
    // Good entries keep their order: a known id, the number 7 and another known id give two levels
    // and one problem.
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        if (!e.is_string()) {
            problems.push_back("the stored level queue's entry " + std::to_string(i) + " is " + e.type_name() +
                               ", not a level id; it was dropped from the queue");
        } else if (const LevelConfig* level = AssetLookup::Find<LevelConfig>(e.get<std::string>())) {
            out.push_back(level);
        } else {
            problems.push_back("the stored level queue names \"" + e.get<std::string>() +
                               "\", which is no longer a level; it was dropped from the queue");
        }
    }
}
}  // namespace

std::string ToJson(const PlayerData& d) {
    // An ordered_json object keeps insertion order, so the order of these statements is the order
    // in the text.
    Json doc = Json::object();
    doc["currentLevel"] = d.currentLevel;
    doc["levelCount"] = d.levelCount;
    doc["softCurrency"] = d.softCurrency;
    doc["alreadyRateUs"] = d.alreadyRateUs;
    doc["sound"] = d.sound;
    doc["vibration"] = d.vibration;
    doc["isRandomLevel"] = d.isRandomLevel;
    // Stored as a number, so renumbering WeaponType would change what existing records mean.
    doc["currentEquipWeapon"] = static_cast<int32_t>(d.currentEquipWeapon);
    doc["boughtWeapons"] = d.boughtWeapons;
    Json queue = Json::array();
    // Pointers mean nothing in the next run, so levels are saved by id; null entries are skipped.
    for (const LevelConfig* level : d.levelConfigs)
        if (level) queue.push_back(level->assetId);
    doc["levelConfigs"] = std::move(queue);
    doc["selectedWeapon"] = d.selectedWeapon;
    return doc.dump();
}

PlayerDataReadResult FromJson(const std::string& text) {
    PlayerDataReadResult result;
    // The false turns exceptions off: a syntax error yields a discarded value, tested next.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        result.problems.push_back("the stored record is not valid JSON");
        return result;
    }
    // Valid JSON can still be a list or a bare number, and the readers need an object to look
    // members up by name.
    if (!doc.is_object()) {
        result.problems.push_back("the stored record is not a JSON object");
        return result;
    }
    PlayerData d;
    std::string problem;
    int32_t weapon = 0;
    // && stops at the first failure, so problem describes exactly one member. By then d may be
    // half filled, and it is thrown away.
    const bool ok = ReadInt(doc, "currentLevel", d.currentLevel, problem) &&
                    ReadInt(doc, "levelCount", d.levelCount, problem) &&
                    ReadInt(doc, "softCurrency", d.softCurrency, problem) &&
                    ReadBool(doc, "alreadyRateUs", d.alreadyRateUs, problem) &&
                    ReadBool(doc, "sound", d.sound, problem) && ReadBool(doc, "vibration", d.vibration, problem) &&
                    ReadBool(doc, "isRandomLevel", d.isRandomLevel, problem) &&
                    ReadInt(doc, "currentEquipWeapon", weapon, problem) &&
                    ReadStrings(doc, "boughtWeapons", d.boughtWeapons, problem) &&
                    ReadInt(doc, "selectedWeapon", d.selectedWeapon, problem);
    if (!ok) {
        result.problems.push_back("the stored record's " + problem);
        return result;
    }
    // Without this test an absent member would write weapon's initial 0 over the default that
    // PlayerData declares.
    if (doc.contains("currentEquipWeapon")) d.currentEquipWeapon = static_cast<WeaponType>(weapon);
    ReadQueue(doc, d.levelConfigs, result.problems);
    result.data = std::move(d);
    return result;
}

}  // namespace hb::game
