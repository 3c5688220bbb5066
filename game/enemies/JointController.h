#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/shared/LayerNumbers.h"

namespace hb {
class ConfigurableJoint;
class GameObject;
class JointBreakBroadcaster;
class Rigidbody;
class Template;
}  // namespace hb

namespace hb::game {

class BaseEnemy;

// One limb of an enemy: turns the weapon's contacts into cuts, damage and head shots, sprays
// blood, and slows the game down for a moment on every counted hit.
class JointController : public Component {
public:
    const char* TypeName() const override { return "JointController"; }

    bool head = false;
    Ref<ConfigurableJoint> joint;
    Ref<Rigidbody> rb;
    const Template* bloodTemplate = nullptr;
    const Template* bloodTemplateDead = nullptr;
    Ref<BaseEnemy> enemyScript;
    Ref<JointBreakBroadcaster> jointBreak;
    Ref<JointController> childJoint;
    Ref<GameObject> tr;  // where this limb's blood appears
    float bloodTimer = 0.0f;
    bool collided = false;

    static constexpr float HitCooldown = 0.5f;       // game seconds after the enemy's last damage
    static constexpr float BloodInterval = 0.3f;     // game seconds between one limb's splashes
    static constexpr float SlowTimeScale = 0.2f;
    static constexpr float SlowMoSeconds = 1.0f;     // real seconds
    static constexpr int DeadlyLayer = layers::DeadlyToEnemies;
    static constexpr int32_t DeadlyDamage = 50;
    static constexpr float LoosePinWeight = 0.05f;   // a touched body stops holding its pose

    void SlowMo();
    void BloodInstantiate();

    // The weapon's share of a contact: true when it counted (the caller then plays the
    // weapon's hit sound).
    virtual bool WeaponHit(int32_t damage);

    void OnCreate() override;
    void OnContact(const Contact& contact) override;
    void OnTriggerEnter(Collider& other) override;

protected:
    // The enemy this limb reports to (the boss for a boss limb).
    virtual BaseEnemy* Owner() const;
    virtual void DeadlyContact();
    // A contact with the player's body or weapon lets the body go limp.
    void Touched();
    // Frees the limb from the body: its joint lets go, its muscles stop, it leaves the enemy.
    void CutLoose(bool freeJoint);

private:
    Task SlowMoSequence();
};

}  // namespace hb::game
