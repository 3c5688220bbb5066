/*
 * Declares the hero's component, with references to ragdoll, sounds, effects and limbs beside the
 * state of the current attempt. Health, isDead and the hit timers belong to one instance, while
 * finished and resurrectTimer are static and shared. Several public methods serve as event
 * handlers, so a change of signature also affects the subscriptions in Player.cpp.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class ActiveRagdoll;
class AudioClip;
class AudioSource;
class BodyRenderer;
class Collider;
class Material;
class ParticleSystem;
class Template;
}  // namespace hb

namespace hb::game {

class CollisionDetection;
class HealthBar;
class PlayerAnimator;
class RotateHipsForward;
class WeaponSwitcher;

// The hero's body: health, hits with a grace time, blood, death, standing up after a landing, the
// finish-flight pose and the reset on every restart.
class Player : public Component {
public:
    const char* TypeName() const override { return "Player"; }

    // The value from data is also the full health, copied to startingHealth by OnCreate.
    int32_t health = 3;
    Ref<ActiveRagdoll> puppet;
    Ref<PlayerAnimator> playerAnimator;
    Ref<AudioSource> audioSource;
    Ref<RotateHipsForward> rotateHips;
    Ref<WeaponSwitcher> weaponSwitcher;
    std::vector<const AudioClip*> audioClips;
    Ref<HealthBar> healthBar;
    std::vector<Ref<Collider>> colliders;
    const Template* bloodTemplate = nullptr;
    Ref<BodyRenderer> meshRenderer;
    const Material* defaultMaterial = nullptr;
    const Material* grayMaterial = nullptr;
    std::vector<Ref<ParticleSystem>> flamethrowerVFX;
    // The limbs that Flight and StopFlight notify; components added by OnCreate are not entered
    // here.
    std::vector<Ref<CollisionDetection>> collisionDetections;
    int32_t startingHealth = 0;
    bool isDead = false;
    // Time of the last hit that took health.
    float timer = 0.0f;
    // Seconds since the last stand-up; past 10 the muscles stop growing.
    static inline float resurrectTimer = 10.0f;
    bool canCollide = false;
    // Set by a win, a death or the Deactivate event, and cleared by Respawn.
    static inline bool finished = false;
    // Kept apart from timer, because blood can appear on hits that cost no health.
    float bloodTimer = 0.0f;

    void Damage(int32_t damage, CollisionDetection* collisionDetection, float timeToTrigger);
    void BloodInstantiate(const Vec3& pos);
    void Kill();
    void Resurrect();
    void ResetPlayer();
    void StandAfterRetry();
    void Respawn();
    void Win();
    void DisableDamage();
    void Flight();
    void StopFlight();
    void GetWeaponFromBooster(int32_t weaponId);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void Update() override;

private:
    void PlayRandomClip();
    // Set by StandAfterRetry and used up by the next Update.
    bool standAfterRestart_ = false;
};

}  // namespace hb::game
