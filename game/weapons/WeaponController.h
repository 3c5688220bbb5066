#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/WeaponType.h"

namespace hb {
class GameObject;
}  // namespace hb

namespace hb::game {

class LevelConfig;
class WeaponDataConfig;
class WeaponDataConfigs;

// Builds the equipped weapon from the catalogue under its holder (the shop's preview stand) at
// every level start and whenever the shop announces a new choice, throwing the old copy away.
class WeaponController : public Component {
public:
    const char* TypeName() const override { return "WeaponController"; }

    static inline Ref<WeaponController> Instance;

    const WeaponDataConfigs* weaponDataConfigs = nullptr;
    Ref<GameObject> equipWeapon;
    const WeaponDataConfig* equipWeaponConfig = nullptr;
    WeaponType equipWeaponType = WeaponType::DefaultSword;
    Ref<GameObject> _transform;  // the holder; "transform" in data
    bool changeWeaponToggle = false;

    void OnStartLevel(const LevelConfig* config);
    void EquipWeapon();

    void OnCreate() override { Instance = this; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb::game
