/*
 * Converts the player record to compact JSON and back, tolerating damage member by member. Reading
 * starts from a default record and lets each helper overwrite its field only when the stored value
 * has the right kind and range; otherwise the helper leaves the default and adds a line to a
 * shared problem list. Levels are written as asset ids and looked up again on reading. The member
 * names here are the storage format: renaming one on both sides makes older records silently lose
 * that value, since an absent member is not reported as a problem.
 */
#include "game/progress/PlayerData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLookup.h"

namespace hb::game {
namespace {
using Json = nlohmann::ordered_json;

// A member that does not read keeps the field's default and names itself in `problems`: one
// damaged member never costs the rest of the progress.
std::string Shown(const Json& v) {
    // The replace handler substitutes invalid UTF-8, where the library's default would throw while
    // a problem is merely being described.
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Keeps log lines short: 37 bytes plus three dots make 40.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

void Bad(std::vector<std::string>& problems, const char* name, const Json& v, const char* expected,
         const std::string& fallback) {
    problems.push_back(std::string("the stored record's member \"") + name + "\" is " + Shown(v) + ", not " +
                       expected + "; it takes its default " + fallback);
}

// On failure out is left untouched, so it must hold the default on entry; that value is also what
// the problem text reports. A number such as 5.0 is parsed as floating point and is refused as not
// whole.
void ReadInt(const Json& doc, const char* name, int32_t& out, int32_t lowest, int32_t highest,
             std::vector<std::string>& problems) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    const bool whole = it->is_number_integer();
    // Large unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would
    // become -1 and pass for softCurrency, whose lowest is negative. This branch does not test
    // lowest, which is right only while callers pass a lowest of zero or less.
    const bool inRange = whole && (it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(highest)
                                                            : it->get<int64_t>() >= lowest && it->get<int64_t>() <= highest);
    if (!inRange) {
        const std::string expected = "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
        return Bad(problems, name, *it, expected.c_str(), std::to_string(out));
    }
    out = static_cast<int32_t>(it->get<int64_t>());
}

void ReadBool(const Json& doc, const char* name, bool& out, std::vector<std::string>& problems) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (!it->is_boolean()) return Bad(problems, name, *it, "true or false", out ? "true" : "false");
    out = it->get<bool>();
}

void ReadStrings(const Json& doc, const char* name, std::vector<std::string>& out, std::vector<std::string>& problems) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (!it->is_array()) return Bad(problems, name, *it, "a list of strings", "(an empty list)");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        if (e.is_string()) out.push_back(e.get<std::string>());
        else problems.push_back(std::string("the stored record's member \"") + name + "\" holds " + Shown(e) +
                                " at " + std::to_string(i) + ", not a string; it was dropped from the list");
    }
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
    // Order and repeated levels are kept. Ids are resolved right here, so the level assets must be
    // findable before the record is loaded, or their entries are dropped.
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
    Json doc = Json::object();
    doc["currentLevel"] = d.currentLevel;
    doc["levelCount"] = d.levelCount;
    doc["softCurrency"] = d.softCurrency;
    doc["alreadyRateUs"] = d.alreadyRateUs;
    doc["sound"] = d.sound;
    doc["vibration"] = d.vibration;
    doc["isRandomLevel"] = d.isRandomLevel;
    // Stored as the enumerator's number, so renumbering WeaponType would change which weapon
    // existing records mean.
    doc["currentEquipWeapon"] = static_cast<int32_t>(d.currentEquipWeapon);
    doc["boughtWeapons"] = d.boughtWeapons;
    Json queue = Json::array();
    // A null entry has no id to write and is skipped, so the queue read back can be shorter.
    for (const LevelConfig* level : d.levelConfigs)
        if (level) queue.push_back(level->assetId);
    doc["levelConfigs"] = std::move(queue);
    doc["selectedWeapon"] = d.selectedWeapon;
    return doc.dump();
}

PlayerDataReadResult FromJson(const std::string& text) {
    PlayerDataReadResult result;
    // With exceptions turned off, bad text gives a discarded value instead of throwing, and the
    // caller gets a result without data.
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
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    std::vector<std::string>& problems = result.problems;
    ReadInt(doc, "currentLevel", d.currentLevel, 0, Most, problems);
    ReadInt(doc, "levelCount", d.levelCount, 0, Most, problems);
    ReadInt(doc, "softCurrency", d.softCurrency, std::numeric_limits<int32_t>::min(), Most, problems);
    ReadBool(doc, "alreadyRateUs", d.alreadyRateUs, problems);
    ReadBool(doc, "sound", d.sound, problems);
    ReadBool(doc, "vibration", d.vibration, problems);
    ReadBool(doc, "isRandomLevel", d.isRandomLevel, problems);
    // Read through an integer so the cast back happens only after the range check. The upper bound
    // names DoubleFFSword, so a type numbered above it would be refused until the bound is moved.
    int32_t weapon = static_cast<int32_t>(d.currentEquipWeapon);
    ReadInt(doc, "currentEquipWeapon", weapon, 0, static_cast<int32_t>(WeaponType::DoubleFFSword), problems);
    d.currentEquipWeapon = static_cast<WeaponType>(weapon);
    ReadStrings(doc, "boughtWeapons", d.boughtWeapons, problems);
    ReadInt(doc, "selectedWeapon", d.selectedWeapon, 0, Most, problems);
    ReadQueue(doc, d.levelConfigs, result.problems);
    // Set last and whatever problems were noted: a record with damaged members still counts as
    // read.
    result.data = std::move(d);
    return result;
}

}  // namespace hb::game
