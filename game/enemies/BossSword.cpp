/*
 * Lets the boss's blade hurt the player's body parts while the boss is alive. The first frame
 * turns off collisions between the blade and the boss's own body; after that, each contact with a
 * player part is passed on to that part.
 */
#include "game/enemies/BossSword.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/Boss.h"
#include "game/player/CollisionDetection.h"

namespace hb::game {

HB_COMPONENT(BossSword, "BossSword", [](auto& f) { f.Field("bossScript", &BossSword::bossScript); });

// The blade swings through the boss's own reach: it must not hit the arm that holds it.
void BossSword::OnFirstFrame() {
    PhysicsWorld* world = PhysicsWorld::Current();
    Boss* boss = bossScript.Get();
    if (!world || !boss) return;
    const std::vector<Collider*> blade = gameObject().GetComponentsInChildren<Collider>();
    // Each pair needs its own call: 2 blade colliders and 10 on the boss make 20. The inequality
    // skips a blade collider that is itself found under the boss.
    for (Collider* limb : boss->gameObject().GetComponentsInChildren<Collider>())
        for (Collider* b : blade)
            if (b != limb) world->IgnoreCollision(*b, *limb);
}

void BossSword::OnContact(const Contact& contact) {
    const Boss* boss = bossScript.Get();
    if (!boss || boss->isDead) return;
    if (CollisionDetection* part = contact.OtherCarries<CollisionDetection>()) part->BossDamage();
}

}  // namespace hb::game
