#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class ConfigurableJoint;
class GameObject;
class Rigidbody;
}  // namespace hb

namespace hb::game {

class Player;

// On every limb of the hero: the door through which hazards, the finish and pick-ups reach the
// body, and the landing that makes it stand up.
class CollisionDetection : public Component {
public:
    const char* TypeName() const override { return "CollisionDetection"; }

    Ref<Player> player;
    Ref<ConfigurableJoint> joint;
    Vec3 startPosition{0.0f};
    Quat startRotation{QuatIdentity};
    Ref<Rigidbody> rb;
    Ref<GameObject> tr;
    bool flying = false;

    // What reached a limb ("saw", "spikes", "laser", "boss") and where, raised before the hit is
    // counted, so the hit that kills comes just before Fail. Nothing in the game listens: it is
    // how a run's record tells what the hero died of.
    static inline Event<const char*, Vec3> Hurt{"HeroHurt"};

    void SawDamage();
    void Laser();
    void SpikesDamage();
    void BossDamage();
    void PassWeaponToPlayer(int32_t weaponId);
    void Flight();
    void StopFlight();
    void ResetPositionAndRotation();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnContact(const Contact& contact) override;
};

}  // namespace hb::game
