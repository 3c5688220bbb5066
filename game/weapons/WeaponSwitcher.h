#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class ActiveRagdoll;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace hb

namespace hb::game {

class Player;
class SwordController;

// Shows one of the weapon models that sit on the sword, gives the sword body that model's centre of
// mass, and keeps the player's chosen weapon in the record. A pick-up swaps the model until the
// next restart or advance, which brings the chosen one back.
class WeaponSwitcher : public Component {
public:
    const char* TypeName() const override { return "WeaponSwitcher"; }

    // The double blade balances off to the side of the hilt.
    static constexpr int32_t DoubleBladeWeapon = 5;
    static constexpr Vec3 DoubleBladeCom{-1.0f, 0.0f, 0.0f};

    static inline Ref<WeaponSwitcher> Instance;

    Ref<Rigidbody> rb;
    std::vector<Ref<GameObject>> weapons;
    Ref<SwordController> swordController;
    Vec3 defaultCom{0.0f, 1.4f, 0.0f};
    std::vector<Ref<ParticleSystem>> trails;
    std::vector<Ref<ParticleSystem>> boosterEffect;
    Ref<Player> player;
    Ref<ActiveRagdoll> playerPuppet;
    int32_t currentlySelectedWeapon = 0;

    void SwitchWeapon(int32_t weaponId, bool vfx);
    void SelectLastWeapon();
    void SwitchToWeaponFromBooster(int32_t weaponId);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    bool IsWeapon(int32_t weaponId);
    void ShowOnly(int32_t weaponId);
    void PlayBoosterEffect();

    bool reportedBadWeapon_ = false;
};

}  // namespace hb::game
