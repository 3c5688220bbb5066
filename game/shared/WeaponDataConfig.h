#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/shared/WeaponType.h"

namespace hb {
class FieldReader;
}

namespace hb::game {

class WeaponDataConfig : public Asset {
public:
    std::string id;  // the key in the bought list
    std::string displayName;  // what the shop calls it
    WeaponType weaponType = WeaponType::DefaultSword;
    const Template* weaponTemplate = nullptr;
    int32_t unlockLevel = 1;  // 1-based level number from which it can be bought
    int32_t cost = 0;
    const Sprite* weaponImage = nullptr;
    const Sprite* weaponImageActive = nullptr;

    // A negative price would pay the player for buying; a level number starts at 1.
    void OnLoaded(FieldReader& reader);
};

class WeaponDataConfigs : public Asset {
public:
    std::vector<const WeaponDataConfig*> weaponConfigs;
    // The first record of that kind in list order, or nullptr.
    const WeaponDataConfig* GetWeaponDataConfig(WeaponType type) const;
};

}  // namespace hb::game
