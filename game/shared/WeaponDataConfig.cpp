#include "game/shared/WeaponDataConfig.h"

namespace hb::game {

const WeaponDataConfig* WeaponDataConfigs::GetWeaponDataConfig(WeaponType type) const {
    for (const WeaponDataConfig* c : weaponConfigs)
        if (c && c->weaponType == type) return c;
    return nullptr;
}

}  // namespace hb::game
