/*
 * Forwards hits on a shard to its glass wall, which owns the clips and the sound delay. Enemy
 * limbs do not count here, although they can break the pane.
 */
#include "game/level_objects/GlassPiece.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/physics/Contact.h"
#include "game/player/CollisionDetection.h"
#include "game/player/SwordController.h"

namespace hb::game {

HB_COMPONENT(GlassPiece, "GlassPiece", [](auto& f) { f.Field("glassWall", &GlassPiece::glassWall); });

void GlassPiece::OnCreate() { glassWall = GetComponentInParent<GlassWall>(); }

void GlassPiece::OnContact(const Contact& contact) {
    GlassWall* wall = glassWall.Get();
    if (!wall || !(contact.OtherCarries<SwordController>() || contact.OtherCarries<CollisionDetection>())) return;
    // The upper bound is excluded, so this picks clip 2 or 3.
    wall->Sound(Random::Range(2, 4));
}

}  // namespace hb::game
