#include "game/player/CollisionDetection.h"

#include "game/player/Player.h"
#include "game/weapons/WeaponSwitcher.h"

namespace hb::game {

void CollisionDetection::OnCreate() {}
void CollisionDetection::OnEnable() {}
void CollisionDetection::OnDisable() {}
void CollisionDetection::OnContact(const Contact&) {}
void CollisionDetection::SawDamage() {}
void CollisionDetection::Laser() {}
void CollisionDetection::SpikesDamage() {}
void CollisionDetection::BossDamage() {}
void CollisionDetection::PassWeaponToPlayer(int32_t weaponId) {
    if (Player* p = player.Get())
        if (WeaponSwitcher* switcher = p->weaponSwitcher.Get()) switcher->SwitchToWeaponFromBooster(weaponId);
}
void CollisionDetection::Flight() {}
void CollisionDetection::StopFlight() {}
void CollisionDetection::ResetPositionAndRotation() {}

}  // namespace hb::game
