#include "game/player/SwordController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/ragdoll/TargetTracker.h"
#include "game/core/GameEvents.h"
#include "game/player/Player.h"
#include "game/player/RotateHipsForward.h"
#include "game/player/VariableJoystick.h"
#include "game/ui/ShopScreen.h"
#include "game/weapons/WeaponSound.h"

namespace hb::game {

HB_COMPONENT(SwordController, "SwordController", [](auto& f) {
    f.Field("damage", &SwordController::damage, AtLeast(0));
    f.Field("moveSpeed", &SwordController::moveSpeed);
    f.Field("rb", &SwordController::rb);
    f.Field("player", &SwordController::player);
    f.Field("joystick", &SwordController::joystick);
    f.Field("rotateHips", &SwordController::rotateHips);
    f.Field("weaponSounds", &SwordController::weaponSounds);
    f.Field("colliders", &SwordController::colliders);
    f.Field("audioSource", &SwordController::audioSource);
    f.Field("WeaponAudioSource", &SwordController::WeaponAudioSource);
    f.Field("com", &SwordController::com);
    f.Field("playerPuppet", &SwordController::playerPuppet);
    f.Field("swordStartPosition", &SwordController::swordStartPosition);
    f.Field("_transform", &SwordController::_transform);
});

namespace {
const Statics::Registration reset{[] {
    SwordController::Instance = nullptr;
    SwordController::GodMode = false;
}};

constexpr float HeldMass = 1.0f;
constexpr float ReleasedMass = 0.001f;  // the body's weight dominates: the hero drags the weapon
}  // namespace

void SwordController::OnCreate() {
    Instance = this;
    if (Rigidbody* body = rb.Get())
        if (const ConfigurableJoint* grip = body->GetComponent<ConfigurableJoint>())
            gripDrive_ = {grip->angularDriveSpring, grip->angularDriveDamper};
    if (Rigidbody* body = rb.Get()) home_ = body->gameObject().parent();
    if (Rigidbody* body = rb.Get()) body->SetCenterOfMass(com);
    IgnoreOwnBody();
}

// The blade passes through the hero who holds it: his own limbs would knock it out of his hand.
void SwordController::IgnoreOwnBody() {
    PhysicsWorld* world = PhysicsWorld::Current();
    const Player* body = player.Get();
    if (!world || !body) return;
    for (const Ref<Collider>& blade : colliders)
        for (const Ref<Collider>& limb : body->colliders)
            if (blade && limb) world->IgnoreCollision(*blade.Get(), *limb.Get());
}

void SwordController::OnEnable() {
    GameEvents::RefreshLevel.Subscribe(this, &SwordController::ResetSwordPosition);
    GameEvents::RefreshLevel.Subscribe(this, &SwordController::RevealShop);
    GameEvents::RestartSameLevel.Subscribe(this, &SwordController::ResetSwordPosition);
    GameEvents::RestartSameLevel.Subscribe(this, &SwordController::RevealShop);
    GameEvents::FinishFlight.Subscribe(this, &SwordController::StartFlight);
}

void SwordController::OnDisable() {
    GameEvents::RefreshLevel.Unsubscribe(this, &SwordController::ResetSwordPosition);
    GameEvents::RefreshLevel.Unsubscribe(this, &SwordController::RevealShop);
    GameEvents::RestartSameLevel.Unsubscribe(this, &SwordController::ResetSwordPosition);
    GameEvents::RestartSameLevel.Unsubscribe(this, &SwordController::RevealShop);
    GameEvents::FinishFlight.Unsubscribe(this, &SwordController::StartFlight);
}

Vec3 SwordController::VelocityFor(Vec2 input) const {
    return {input.x * moveSpeed * 1.3f, input.y * moveSpeed, 0.0f};
}

// The weapon is carried along its commanded path by its tracker (a bare velocity would let the
// hanging hero pull it down); the tracker keeps the weapon free to turn about z.
void SwordController::OnPhysicsStep() {
    if (!active) return;
    const VariableJoystick* input = joystick.Get();
    const Vec3 velocity = input ? VelocityFor({input->Horizontal(), input->Vertical()}) : Vec3(0.0f);
    if (TargetTracker* t = tracker()) {
        t->tracking = true;
        t->commandedVelocity = velocity;
    } else if (Rigidbody* body = rb.Get()) {
        body->SetVelocity(velocity);
    }
}

TargetTracker* SwordController::tracker() const {
    Rigidbody* body = rb.Get();
    return body ? body->GetComponent<TargetTracker>() : nullptr;
}

void SwordController::SetMass(float mass) {
    if (Rigidbody* body = rb.Get()) body->mass = mass;
}

void SwordController::SetKinematic(bool kinematic) {
    if (Rigidbody* body = rb.Get()) body->isKinematic = kinematic;
}

void SwordController::StartFlying() {
    if (firstTap) {
        firstTap = false;
        if (ShopScreen* shop = ShopScreen::Instance.Get()) shop->CloseShop();
    }
    active = true;
    if (Player* p = player.Get()) p->canCollide = false;
    SetKinematic(false);
    SetMass(HeldMass);
    collided = false;
    collidedWithCube = false;
    timer = Time::time;
    if (ActiveRagdoll* puppet = playerPuppet.Get()) puppet->muscleWeight = 0.075f;
    Player::resurrectTimer = 11.0f;
    if (RotateHipsForward* hips = rotateHips.Get()) hips->RagdollHips();
    ReturnToRig();
    if (TargetTracker* t = tracker()) {
        t->commandedVelocity = Vec3(0.0f);
        t->tracking = true;
        t->Restart();
    }
    SetGripDrive(false);
    GameEvents::StartFlying.Raise();
}

// The hand's hold on the blade's angle is for standing; carried, the blade turns with the pull.
void SwordController::SetGripDrive(bool on) {
    Rigidbody* body = rb.Get();
    ConfigurableJoint* grip = body ? body->GetComponent<ConfigurableJoint>() : nullptr;
    if (!grip) return;
    grip->angularDriveSpring = on ? gripDrive_.x : 0.0f;
    grip->angularDriveDamper = on ? gripDrive_.y : 0.0f;
}

// Off a cube or the flight anchor, back where the rig put it (not to the scene's root: the weapon
// stays part of the player's tree, found at the same path all run long).
void SwordController::ReturnToRig() {
    Rigidbody* body = rb.Get();
    if (body && body->gameObject().parent() != home_.Get()) body->gameObject().SetParent(home_.Get(), true);
}

// A weapon from a pick-up is a new one in the hand: nothing holds it in the wall or the cube the
// old one was stuck in. Without a finger down that is a release like any other (the hero stands
// once he lands); held, the finger keeps it.
void SwordController::Unstick() {
    if (!collided && !collidedWithCube) return;
    collided = false;
    collidedWithCube = false;
    SetKinematic(false);
    ReturnToRig();
    if (!active) StopFlying();
}

void SwordController::StopFlying() {
    active = false;
    SetGripDrive(true);
    if (Player* p = player.Get()) p->canCollide = true;
    Player::resurrectTimer = 11.0f;
    ActiveRagdoll* puppet = playerPuppet.Get();
    if (puppet) {
        puppet->muscleSpring = 100.0f;
        puppet->muscleDamper = 5.0f;
    }
    SetMass(ReleasedMass);
    if (collidedWithCube && puppet) {
        puppet->muscleSpring = 1.0f;
        puppet->muscleDamper = 2.0f;
    }
    if (TargetTracker* t = tracker()) t->tracking = false;
}

void SwordController::StartFlight() {
    if (Rigidbody* body = rb.Get()) {
        body->isKinematic = false;
        body->mass = ReleasedMass;
        body->constraints = RigidbodyConstraints::None;
    }
    if (TargetTracker* t = tracker()) t->tracking = false;
    if (ActiveRagdoll* puppet = playerPuppet.Get()) puppet->muscleSpring = 500000.0f;
    for (const Ref<Collider>& c : colliders)
        if (Collider* collider = c.Get()) collider->SetEnabled(false);
    if (Rigidbody* body = rb.Get())
        if (GameObject* anchor = _transform.Get()) body->gameObject().SetParent(anchor, true);
}

void SwordController::Finish() {
    active = false;
    SetMass(ReleasedMass);
    if (TargetTracker* t = tracker()) t->tracking = false;
    if (ActiveRagdoll* puppet = playerPuppet.Get()) {
        puppet->Resurrect();
        puppet->muscleSpring = 500000.0f;
        puppet->muscleDamper = 25.0f;
    }
}

void SwordController::ResetSwordPosition() {
    Rigidbody* body = rb.Get();
    if (!body) return;
    // Unstuck and back in the player's tree: a stick from the lost attempt (on a cube of the
    // destroyed level, too) would keep the hero from standing.
    collided = false;
    collidedWithCube = false;
    ReturnToRig();
    if (TargetTracker* t = tracker()) t->tracking = false;
    body->transform().SetPositionAndRotation(swordStartPosition, QuatIdentity);
    body->isKinematic = false;
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
    body->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationY;
    for (const Ref<Collider>& c : colliders)
        if (Collider* collider = c.Get()) collider->SetEnabled(true);
}

void SwordController::RevealShop() {
    firstTap = true;
    if (ShopScreen* shop = ShopScreen::Instance.Get()) shop->RevealShop();
}

// Only the model that is shown has its sound set active.
void SwordController::GetSpecificSound() {
    for (const Ref<WeaponSound>& s : weaponSounds)
        if (WeaponSound* sound = s.Get(); sound && sound->isActiveAndEnabled()) sound->GetWeaponSound();
}

void SwordController::ChangeCenterOfMass(const Vec3& centreOfMass) {
    if (Rigidbody* body = rb.Get()) body->SetCenterOfMass(centreOfMass);
}

}  // namespace hb::game
