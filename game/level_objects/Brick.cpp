/*
 * Reports a brick's contact with a hitter to the wall found among its parents; the wall limits how
 * often that sounds.
 */
#include "game/level_objects/Brick.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/level_objects/Hitter.h"

namespace hb::game {

HB_COMPONENT(Brick, "Brick", [](auto& f) { f.Field("brickWall", &Brick::brickWall); });

void Brick::OnCreate() { brickWall = GetComponentInParent<BrickWall>(); }

void Brick::OnContact(const Contact& contact) {
    if (BrickWall* wall = brickWall.Get(); wall && IsHitter(contact)) wall->PlaySound();
}

}  // namespace hb::game
