// The hero's classes data files can name, with their editable fields.
#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/BodyRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/CollisionDetection.h"
#include "game/player/FlyingCube.h"
#include "game/player/HipsOffset.h"
#include "game/player/LiquidController.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/RotateHipsForward.h"
#include "game/player/Sticker.h"
#include "game/player/SwordController.h"
#include "game/player/VariableJoystick.h"
#include "game/enemies/HealthBar.h"
#include "game/weapons/WeaponSwitcher.h"
#include "game/weapons/WeaponSound.h"

namespace hb::game {

// Run state such as active, collided and timer is not listed: StartFlying, StopFlying and the
// stick code set it during play.
HB_COMPONENT(SwordController, "SwordController", [](auto& f) {
    f.Field("damage", &SwordController::damage, AtLeast(0));
    // VelocityFor scales sideways input by a further 1.3: at moveSpeed 10, full right gives 13 and
    // full up gives 10.
    f.Field("moveSpeed", &SwordController::moveSpeed);
    // OnCreate reads the grip joint's drive and the home parent from this body, so it has to be
    // set before then.
    f.Field("rb", &SwordController::rb);
    f.Field("player", &SwordController::player);
    f.Field("joystick", &SwordController::joystick);
    f.Field("rotateHips", &SwordController::rotateHips);
    f.Field("weaponSounds", &SwordController::weaponSounds);
    // IgnoreOwnBody pairs each of these with each of Player::colliders; StartFlight switches them
    // off and ResetSwordPosition switches them on again.
    f.Field("colliders", &SwordController::colliders);
    f.Field("audioSource", &SwordController::audioSource);
    f.Field("WeaponAudioSource", &SwordController::WeaponAudioSource);
    // Applied once in OnCreate; ChangeCenterOfMass later changes the body but not this field.
    f.Field("com", &SwordController::com);
    f.Field("playerPuppet", &SwordController::playerPuppet);
    f.Field("swordStartPosition", &SwordController::swordStartPosition);
    // The anchor StartFlight parents the weapon to; left empty, the weapon keeps its parent during
    // the finish flight.
    f.Field("_transform", &SwordController::_transform);
});

HB_COMPONENT(Player, "Player", [](auto& f) {
    f.Field("health", &Player::health, AtLeast(0));
    f.Field("puppet", &Player::puppet);
    f.Field("playerAnimator", &Player::playerAnimator);
    f.Field("audioSource", &Player::audioSource);
    f.Field("rotateHips", &Player::rotateHips);
    f.Field("weaponSwitcher", &Player::weaponSwitcher);
    f.Field("audioClips", &Player::audioClips);
    f.Field("healthBar", &Player::healthBar);
    // The limbs the blade passes through; one missing here is not exempted by
    // SwordController::IgnoreOwnBody.
    f.Field("colliders", &Player::colliders);
    f.Field("bloodTemplate", &Player::bloodTemplate);
    f.Field("meshRenderer", &Player::meshRenderer);
    f.Field("defaultMaterial", &Player::defaultMaterial);
    f.Field("grayMaterial", &Player::grayMaterial);
    f.Field("flamethrowerVFX", &Player::flamethrowerVFX);
    f.Field("collisionDetections", &Player::collisionDetections);
});

HB_COMPONENT(CollisionDetection, "CollisionDetection", [](auto& f) {
    f.Field("rb", &CollisionDetection::rb);
});

HB_COMPONENT(PlayerAnimator, "PlayerAnimator", [](auto& f) {
    f.Field("animator", &PlayerAnimator::animator);
});

// startRot and tr are left out because OnCreate fills them from the object itself.
HB_COMPONENT(RotateHipsForward, "RotateHipsForward", [](auto& f) {
    // Units per second along +x: the default 7 moves the hips 0.14 in a physics step of 0.02 s.
    f.Field("flightSpeed", &RotateHipsForward::flightSpeed);
    // An absolute y that the hips approach, not a rise added to the height where the flight began.
    f.Field("flightHeight", &RotateHipsForward::flightHeight);
    f.Field("rb", &RotateHipsForward::rb);
    f.Field("playerAnimator", &RotateHipsForward::playerAnimator);
    f.Field("flightRot", &RotateHipsForward::flightRot);
});

HB_COMPONENT(HipsOffset, "HipsOffset", [](auto& f) {
    f.Field("hipsTransform", &HipsOffset::hipsTransform);
    f.Field("delay", &HipsOffset::delay);
});

HB_COMPONENT(LiquidController, "LiquidController", [](auto& f) {
    f.Field("liquidDecreaseSpeed", &LiquidController::liquidDecreaseSpeed);
    f.Field("renderer", &LiquidController::renderer);
});

HB_COMPONENT(Sticker, "Sticker", [](auto& f) {
    // angle1 and angle2 bound the ceiling window, which wraps through 0; angle3 to angle4 and
    // angle5 to angle6 are the two wall windows. All are degrees on BladeAngle's scale, 0 to 360.
    f.Field("angle1", &Sticker::angle1);
    f.Field("angle2", &Sticker::angle2);
    f.Field("angle3", &Sticker::angle3);
    f.Field("angle4", &Sticker::angle4);
    f.Field("angle5", &Sticker::angle5);
    f.Field("angle6", &Sticker::angle6);
    f.Field("parentRb", &Sticker::parentRb);
    // A mask with one bit set, not a layer number: layer 14 is written 16384. With several bits
    // LayerOf keeps just the highest.
    f.Field("wallsLayer", &Sticker::wallsLayer);
    f.Field("ceilingLayer", &Sticker::ceilingLayer);
    f.Field("player", &Sticker::player);
    // Needed for any stick: without it OnTriggerEnter returns at once, whereas a missing player
    // merely skips the death check.
    f.Field("swordController", &Sticker::swordController);
    f.Field("playerAnimator", &Sticker::playerAnimator);
});

HB_COMPONENT(FlyingCube, "FlyingCube", [](auto& f) {
    f.Field("particleSystem", &FlyingCube::particleSystem);
});

}  // namespace hb::game
