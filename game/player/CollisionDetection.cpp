/*
 * Sits on a limb and passes what reaches it to the Player found above it in the hierarchy. Hazard
 * calls raise Hurt and then ask for one point of damage, while touching a standing surface asks
 * the player to get up. Between Flight and StopFlight the limb has no gravity and a rigid joint,
 * and `flying` shuts out landings. The pose stored on enabling is the one a level refresh or
 * restart puts back.
 */
#include "game/player/CollisionDetection.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameEvents.h"
#include "game/player/Player.h"
#include "game/shared/LayerNumbers.h"

namespace hb::game {

HB_COMPONENT(CollisionDetection, "CollisionDetection", [](auto& f) {
    f.Field("rb", &CollisionDetection::rb);
});

namespace {
// Hurt is static and shared by the limbs, so its listeners are cleared through Statics, not by a
// limb that goes away.
const Statics::Registration reset{[] { CollisionDetection::Hurt.Clear(); }};

// Surfaces the body stands up on: ground, walls, hard floor.
bool StandsOn(int layer) { return layer == layers::Ground || layer == layers::Walls || layer == layers::HardFloor; }

// Only rotation is switched; the joint's linear motion keeps its setting. A limb without a joint
// is passed over.
void SetAngularMotion(ConfigurableJoint* joint, ConfigurableJointMotion motion) {
    if (!joint) return;
    joint->angularXMotion = motion;
    joint->angularYMotion = motion;
    joint->angularZMotion = motion;
}
}  // namespace

void CollisionDetection::OnCreate() {
    tr = &gameObject();
    joint = GetComponent<ConfigurableJoint>();
    player = GetComponentInParent<Player>();
    // A body set in the data wins. A limb that Player::OnCreate equips at run time has no such
    // data and gets its body here.
    if (!rb) rb = GetComponent<Rigidbody>();
}

void CollisionDetection::OnEnable() {
    // Taken on every enable, so a limb switched off and on again resets to where it was at that
    // moment.
    startPosition = transform().position();
    startRotation = transform().rotation();
    GameEvents::RefreshLevel.Subscribe(this, &CollisionDetection::ResetPositionAndRotation);
    GameEvents::RestartSameLevel.Subscribe(this, &CollisionDetection::ResetPositionAndRotation);
}

void CollisionDetection::OnDisable() {
    GameEvents::RefreshLevel.Unsubscribe(this, &CollisionDetection::ResetPositionAndRotation);
    GameEvents::RestartSameLevel.Unsubscribe(this, &CollisionDetection::ResetPositionAndRotation);
}

void CollisionDetection::OnContact(const Contact& contact) {
    Player* p = player.Get();
    const GameObject* other = contact.otherColliderObject();
    // Player::Resurrect makes its own checks (dead, finished, sword stuck), so they are not
    // repeated here.
    if (!p || !other || flying || !p->canCollide || !StandsOn(other->layer)) return;
    p->Resurrect();
}

// Hurt goes out for every call, even when Damage then refuses the hit. The 1.0f is the least time
// in seconds between counted hits, and the limbs share the player's one timer: a saw on the arm at
// 5.0 s makes spikes on the leg at 5.6 s cost nothing.
void CollisionDetection::SawDamage() {
    Hurt.Raise("saw", transform().position());
    if (Player* p = player.Get()) p->Damage(1, this, 1.0f);
}

void CollisionDetection::Laser() {
    Hurt.Raise("laser", transform().position());
    if (Player* p = player.Get()) p->Damage(1, this, 1.0f);
}

void CollisionDetection::SpikesDamage() {
    Hurt.Raise("spikes", transform().position());
    if (Player* p = player.Get()) p->Damage(1, this, 1.0f);
}

void CollisionDetection::BossDamage() {
    Hurt.Raise("boss", transform().position());
    if (Player* p = player.Get()) p->Damage(1, this, 1.0f);
}

void CollisionDetection::PassWeaponToPlayer(int32_t weaponId) {
    if (Player* p = player.Get()) p->GetWeaponFromBooster(weaponId);
}

void CollisionDetection::Flight() {
    flying = true;
    if (Rigidbody* body = rb.Get()) {
        // With gravity off nothing else here would end an old fall, so the speed is cleared as
        // well.
        body->SetVelocity(Vec3(0.0f));
        body->useGravity = false;
    }
    SetAngularMotion(joint.Get(), ConfigurableJointMotion::Locked);
}

// The body comes down where the flight ended, or, with the flight skipped, at the door: limbs still
// moving at flight speed would carry him on into a multiplier block and set the reward by chance.
void CollisionDetection::StopFlight() {
    flying = false;
    if (Rigidbody* body = rb.Get()) {
        body->useGravity = true;
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
    SetAngularMotion(joint.Get(), ConfigurableJointMotion::Free);
}

// The limb also comes to rest: a teleported limb keeping its fall would fling the body.
void CollisionDetection::ResetPositionAndRotation() {
    transform().SetPositionAndRotation(startPosition, startRotation);
    if (Rigidbody* body = rb.Get()) {
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
}

}  // namespace hb::game
