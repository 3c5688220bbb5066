/*
 * Passes a contact on to the limb component on the other side, if any; the limb deals the damage.
 */
#include "game/level_objects/Saw.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Contact.h"
#include "game/player/CollisionDetection.h"

namespace hb::game {

HB_COMPONENT(Saw, "Saw");

void Saw::OnContact(const Contact& contact) {
    if (CollisionDetection* limb = contact.OtherCarries<CollisionDetection>()) limb->SawDamage();
}

}  // namespace hb::game
