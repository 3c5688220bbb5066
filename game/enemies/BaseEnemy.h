#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace hb {
class ActiveRagdoll;
class AudioClip;
class AudioSource;
class BodyRenderer;
class ConfigurableJoint;
class FieldReader;
class Material;
class ParticleSystem;
class Rigidbody;
}  // namespace hb

namespace hb::game {

class HealthBar;
class LevelManager;

// An enemy's health and death. Its limbs (JointController) turn contacts into Damage and
// HeadShot; a barrel blast calls BarrelDamage. A kill greys the body, counts for the level's
// statistics and pours liquidAmount into the gauge. Enemies stand from their first frame (the
// ragdoll is resurrected then, the Animator's clip as the pose). A corpse still loses health to
// what reaches it (a blast, a beam), but only the living are killed, so a kill is counted, its
// liquid poured and a boss's reward paid once.
class BaseEnemy : public Component {
public:
    const char* TypeName() const override { return "BaseEnemy"; }

    int32_t softCurrency = 10;  // read by nothing
    float liquidAmount = 0.0f;
    int32_t health = 0;
    Ref<ActiveRagdoll> enemyPuppet;
    Ref<LevelManager> levelManager;
    Ref<HealthBar> healthBar;
    Ref<BodyRenderer> meshRenderer;
    const Material* grayMaterial = nullptr;
    const AudioClip* weeeClip = nullptr;
    const AudioClip* damageClip = nullptr;
    const AudioClip* deathClip = nullptr;
    Ref<AudioSource> audioSource;
    Ref<ParticleSystem> deathVFX;
    bool isDead = false;
    int32_t startingHealth = 0;
    Event<BaseEnemy*> OnKill{"OnKill"};
    std::vector<Ref<ConfigurableJoint>> joints;  // still attached
    std::vector<Ref<Rigidbody>> rbs;             // still attached; the first takes the damage knock
    bool gotBarrelDamage = false;
    float timer = 0.0f;       // game time of the last Damage
    float armorTimer = 0.0f;  // game time of the last armour piece that came off
    bool killed = false;      // the death effect has played
    // Solver passes of its joints while it stands untouched (0: the world's). Standing enemies
    // are most of a level's physics; a touch, a hit or a kill gives the joints the world's back.
    int32_t standingJointIterations = 0;

    virtual void Damage(int32_t damage);
    virtual void Kill();
    virtual void HeadShot();

    void BarrelDamage(int32_t damage);
    void RemoveJointFromList(ConfigurableJoint* joint, Rigidbody* rigidbody);
    void OnKillEnemy();
    void StartMoving();

    // A kill with no liquid would leave the gauge where it is and end the final flight at once.
    void OnLoaded(FieldReader& reader);

    void OnCreate() override;
    void OnFirstFrame() override;

protected:
    void KillOnce();                  // Kill, unless the enemy is dead already
    void LoseHealth(int32_t amount);  // health down and the bar told
    void Knock();                     // the small upward kick of every hit
    void StopStanding();              // the joints take the world's solver passes again
    void Play(const AudioClip* clip);
    void ClearConstraints();
    void GreyBody();
    void UpdateHealthBar();
    void HideHealthBar();
};

// Game time as the cool-downs read it.
float GameTime();

}  // namespace hb::game
