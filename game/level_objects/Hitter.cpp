/*
 * Recognises a hitter by the component the other side of the contact carries, so contacts with
 * anything else are ignored.
 */
#include "game/level_objects/Hitter.h"

#include "engine/physics/Contact.h"
#include "game/enemies/JointController.h"
#include "game/player/CollisionDetection.h"
#include "game/player/SwordController.h"

namespace hb::game {

bool IsHitter(const Contact& contact) {
    return contact.OtherCarries<SwordController>() || contact.OtherCarries<CollisionDetection>() ||
           contact.OtherCarries<JointController>();
}

}  // namespace hb::game
