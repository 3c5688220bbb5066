/*
 * Loads weapon records and the list that holds them, refuses out-of-range numbers while the data
 * is read, and finds a record by weapon type. The range checks belong to the single record; the
 * list adds only the lookup.
 */
#include "game/shared/WeaponDataConfig.h"

#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Template.h"
#include "engine/ui/Sprite.h"

namespace hb::game {

HB_ENUM(WeaponType, "DefaultSword", "BattleAxe", "JediSword", "FFSword", "Chainsaw", "DoubleFFSword");
HB_ASSET(WeaponDataConfig, "WeaponDataConfig", [](auto& f) {
    f.Field("id", &WeaponDataConfig::id);
    f.Field("displayName", &WeaponDataConfig::displayName);
    f.Field("weaponType", &WeaponDataConfig::weaponType);
    f.Field("weaponTemplate", &WeaponDataConfig::weaponTemplate);
    f.Field("unlockLevel", &WeaponDataConfig::unlockLevel);
    f.Field("cost", &WeaponDataConfig::cost);
    f.Field("weaponImage", &WeaponDataConfig::weaponImage);
    f.Field("weaponImageActive", &WeaponDataConfig::weaponImageActive);
});
HB_ASSET(WeaponDataConfigs, "WeaponDataConfigs", [](auto& f) { f.Field("weaponConfigs", &WeaponDataConfigs::weaponConfigs); });

// Both checks run, so a record with two bad numbers reports both, each under its own field. A cost
// of 0 passes; an unlockLevel of 0 does not.
void WeaponDataConfig::OnLoaded(FieldReader& reader) {
    if (cost < 0) {
        FieldReader::Scope scope(reader, "cost");
        reader.Error("a weapon's cost must not be negative, got " + std::to_string(cost));
    }
    if (unlockLevel < 1) {
        FieldReader::Scope scope(reader, "unlockLevel");
        reader.Error("a weapon's unlockLevel is a level number from 1, got " + std::to_string(unlockLevel));
    }
}

// Null entries are skipped, and a later record of the same type is never reached.
const WeaponDataConfig* WeaponDataConfigs::GetWeaponDataConfig(WeaponType type) const {
    for (const WeaponDataConfig* c : weaponConfigs)
        if (c && c->weaponType == type) return c;
    return nullptr;
}

}  // namespace hb::game
