/*
 * Keeps a copy of the current weapon's template under a holder object. Both bus events lead to
 * EquipWeapon, which removes the old copy, looks the current choice up in the catalogue and
 * instantiates its template; a level start also hands the record it finds back to GameValues. The
 * events reach the component only while it is enabled.
 */
#include "game/weapons/WeaponController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "game/core/GameEvents.h"
#include "game/progress/GameValues.h"
#include "game/shared/WeaponDataConfig.h"

namespace hb::game {

HB_COMPONENT(WeaponController, "WeaponController", [](auto& f) {
    f.Field("weaponDataConfigs", &WeaponController::weaponDataConfigs);
    f.Field("transform", &WeaponController::_transform);
});

namespace {
const Statics::Registration reset{[] { WeaponController::Instance = nullptr; }};
}  // namespace

void WeaponController::OnEnable() {
    GameEvents::StartLevel.Subscribe(this, &WeaponController::OnStartLevel);
    GameEvents::EquipWeapon.Subscribe(this, &WeaponController::EquipWeapon);
}

void WeaponController::OnDisable() {
    GameEvents::StartLevel.Unsubscribe(this, &WeaponController::OnStartLevel);
    GameEvents::EquipWeapon.Unsubscribe(this, &WeaponController::EquipWeapon);
}

void WeaponController::EquipWeapon() {
    // Goes before the lookup, so a choice with no record or no template leaves the holder empty
    // instead of still showing the previous weapon.
    if (GameObject* old = equipWeapon.Get()) scene()->Destroy(old);
    equipWeapon = nullptr;
    equipWeaponConfig = weaponDataConfigs ? weaponDataConfigs->GetWeaponDataConfig(GameValues::CurrentEquipWeapon()) : nullptr;
    if (!equipWeaponConfig || !equipWeaponConfig->weaponTemplate) return;
    equipWeapon = Instantiate(*equipWeaponConfig->weaponTemplate, _transform.Get());
}

void WeaponController::OnStartLevel(const LevelConfig*) {
    EquipWeapon();
    const WeaponDataConfig* record =
        weaponDataConfigs ? weaponDataConfigs->GetWeaponDataConfig(GameValues::CurrentEquipWeapon()) : nullptr;
    equipWeaponConfig = record;
    // Without a catalogue the record is null, and that null is passed on as well.
    GameValues::SetCurrentEquipWeapon(record);
}

}  // namespace hb::game
