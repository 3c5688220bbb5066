/*
 * Measures how far the hero's body has come apart, keeping the worst value of each figure across
 * repeated Sample calls. A figure that cannot be measured adds nothing.
 */
#include "app/HeroBodyFigures.h"

#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "game/player/SwordController.h"

namespace hb::app {

float GripGap(const game::SwordController& sword) {
    const ConfigurableJoint* grip = sword.rb ? sword.rb->GetComponent<ConfigurableJoint>() : nullptr;
    if (!grip || !grip->connectedBody) return 0.0f;
    // Each anchor is local to its own body, so both are taken to world space before they are
    // compared.
    const Vec3 hilt = grip->transform().TransformPoint(grip->anchor);
    const Vec3 hand = grip->connectedBody->transform().TransformPoint(grip->connectedAnchor);
    return glm::length(hand - hilt);
}

void HeroBodyFigures::Sample(const game::SwordController& sword, double t) {
    // Taken ahead of the early return, so the grip is still measured without a puppet or a physics
    // world. Take ignores ties: 0.03 followed by 0.03 keeps the first time.
    grip.Take(GripGap(sword), t, "hand");
    const ActiveRagdoll* body = sword.playerPuppet.Get();
    const PhysicsWorld* world = PhysicsWorld::Current();
    if (!body || !world) return;
    for (const Muscle& m : body->muscles) {
        if (const Rigidbody* rb = m.rigidbody.Get(); rb && rb->isActiveAndEnabled())
            limb.Take(world->StaticPenetration(*rb), t, rb->gameObject().name);
        // A joint cut or broken loose is out of the world and reads 0.
        if (const ConfigurableJoint* j = m.joint.Get(); j && j->isActiveAndEnabled())
            joint.Take(j->openGap(), t, j->gameObject().name);
    }
}

}  // namespace hb::app
