#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
class Collider;
class GameObject;
class Rigidbody;
class ActiveRagdoll;
class TargetTracker;
}  // namespace hb

namespace hb::game {

class Player;
class RotateHipsForward;
class VariableJoystick;
class WeaponSound;

// The weapon the player steers. While the joystick is held every physics step sets the weapon's
// velocity from the joystick; released, it becomes an almost weightless loose body that the
// hanging hero drags down. It also takes part in the finish flight and resets the weapon when a
// level restarts. The weapon's object (templates/player, "Sword") holds the hand: a dynamic
// Rigidbody steered by a TargetTracker, and a ConfigurableJoint from the hilt (the weapon's
// origin) to the hero's right forearm at its grip point, linear motions locked and angular ones
// free with a light drive, so the blade lies along the hand without pulling on a hanging hero.
class SwordController : public Component {
public:
    const char* TypeName() const override { return "SwordController"; }

    static inline Ref<SwordController> Instance;
    static inline bool GodMode = false;

    int32_t damage = 1;
    float moveSpeed = 6.0f;
    Ref<Rigidbody> rb;
    Ref<Player> player;
    Ref<VariableJoystick> joystick;
    Ref<RotateHipsForward> rotateHips;
    std::vector<Ref<WeaponSound>> weaponSounds;
    std::vector<Ref<Collider>> colliders;
    Ref<AudioSource> audioSource;
    Ref<AudioSource> WeaponAudioSource;
    bool active = false;
    Vec3 com{0.0f, 1.4f, 0.0f};
    Ref<ActiveRagdoll> playerPuppet;
    bool collided = false;
    bool collidedWithCube = false;
    float timer = 0.0f;
    Vec3 swordStartPosition{-1.373f, 2.06f, 0.0f};
    bool firstTap = true;
    Ref<GameObject> _transform;

    void StartFlying();
    void StopFlying();
    void StartFlight();
    void Finish();
    void ResetSwordPosition();
    void RevealShop();
    void GetSpecificSound();
    void ChangeCenterOfMass(const Vec3& centreOfMass);
    // The weapon leaves whatever level object holds it (a flying cube) for its place in the rig,
    // where it is; a level is destroyed with everything under it.
    void ReturnToRig();
    // No longer stuck (a pick-up swapped the weapon): free, in the rig, and let go of unless held.
    void Unstick();

    // The velocity the physics step commands for a joystick value (horizontal 1.3 times faster).
    Vec3 VelocityFor(Vec2 input) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;

private:
    void IgnoreOwnBody();
    Ref<GameObject> home_;  // the weapon's parent as built
    void SetGripDrive(bool on);
    Vec2 gripDrive_{0.0f};  // the grip joint's angular drive as built (spring, damper)
    TargetTracker* tracker() const;
    void SetMass(float mass);
    void SetKinematic(bool kinematic);
};

}  // namespace hb::game
