#include "game/player/Player.h"

#include "engine/core/Statics.h"
#include "game/weapons/WeaponSwitcher.h"

namespace hb::game {

namespace {
const Statics::Registration reset{[] {
    Player::resurrectTimer = 10.0f;
    Player::finished = false;
}};
}  // namespace

void Player::OnCreate() { startingHealth = health; }
void Player::OnEnable() {}
void Player::OnDisable() {}
void Player::OnFirstFrame() {}
void Player::Update() {}
void Player::Damage(int32_t, CollisionDetection*, float) {}
void Player::BloodInstantiate(const Vec3&) {}
void Player::Kill() {}
void Player::Resurrect() {}
void Player::ResetPlayer() {}
void Player::Respawn() {}
void Player::Win() {}
void Player::DisableDamage() {}
void Player::Flight() {}
void Player::StopFlight() {}
void Player::GetWeaponFromBooster(int32_t weaponId) {
    if (WeaponSwitcher* switcher = weaponSwitcher.Get()) switcher->SwitchToWeaponFromBooster(weaponId);
}
void Player::PlayRandomClip() {}

}  // namespace hb::game
