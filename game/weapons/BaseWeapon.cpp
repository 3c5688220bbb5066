/*
 * Registers BaseWeapon under its own name, with no fields to load.
 */
#include "game/weapons/BaseWeapon.h"

#include "engine/assets/ComponentRegistry.h"

namespace hb::game {

HB_COMPONENT(BaseWeapon, "BaseWeapon");

}  // namespace hb::game
