#include "game/shared/WeaponDataConfig.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Template.h"
#include "engine/ui/Sprite.h"

namespace hb::game {

HB_ENUM(WeaponType, "DefaultSword", "BattleAxe", "JediSword", "FFSword", "Chainsaw", "DoubleFFSword");
HB_ASSET(WeaponDataConfig, "WeaponDataConfig", [](auto& f) {
    f.Field("id", &WeaponDataConfig::id);
    f.Field("weaponType", &WeaponDataConfig::weaponType);
    f.Field("weaponTemplate", &WeaponDataConfig::weaponTemplate);
    f.Field("unlockLevel", &WeaponDataConfig::unlockLevel);
    f.Field("cost", &WeaponDataConfig::cost);
    f.Field("weaponImage", &WeaponDataConfig::weaponImage);
    f.Field("weaponImageActive", &WeaponDataConfig::weaponImageActive);
});
HB_ASSET(WeaponDataConfigs, "WeaponDataConfigs", [](auto& f) { f.Field("weaponConfigs", &WeaponDataConfigs::weaponConfigs); });

const WeaponDataConfig* WeaponDataConfigs::GetWeaponDataConfig(WeaponType type) const {
    for (const WeaponDataConfig* c : weaponConfigs)
        if (c && c->weaponType == type) return c;
    return nullptr;
}

}  // namespace hb::game
