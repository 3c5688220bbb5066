/*
 * Turns a body's entry into the beam into a call on the limb component it carries; what it costs
 * is decided there.
 */
#include "game/level_objects/Laser.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/CollisionDetection.h"

namespace hb::game {

HB_COMPONENT(Laser, "Laser");

void Laser::OnTriggerEnter(Collider& other) {
    // The entering body's object first, then the collider's own.
    CollisionDetection* limb = nullptr;
    if (Rigidbody* body = other.attachedRigidbody()) limb = body->gameObject().GetComponent<CollisionDetection>();
    // Covers a collider with no body, or a body whose object carries no limb.
    if (!limb) limb = other.gameObject().GetComponent<CollisionDetection>();
    if (limb) limb->Laser();
}

}  // namespace hb::game
