/*
 * Hands a contact to the limb it came from, whatever the animation is doing; other objects are
 * ignored.
 */
#include "game/level_objects/Spikes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Contact.h"
#include "game/player/CollisionDetection.h"

namespace hb::game {

HB_COMPONENT(Spikes, "Spikes");

void Spikes::OnContact(const Contact& contact) {
    if (CollisionDetection* limb = contact.OtherCarries<CollisionDetection>()) limb->SpikesDamage();
}

}  // namespace hb::game
