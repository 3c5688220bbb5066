#pragma once
#include "game/enemies/JointController.h"

namespace hb::game {

class Boss;

// A boss limb: weapon hits count only once its armour is off, and again after every cool-down
// of the boss (no latch); the head comes off only when the boss's head shot says so.
class BossJointController : public JointController {
public:
    const char* TypeName() const override { return "BossJointController"; }

    Ref<Boss> bossScript;
    bool armorDetached = false;

    // True when the boss survived a counted hit (the caller then plays the hit sound).
    bool WeaponHit(int32_t damage) override;

    void OnCreate() override;
    void OnContact(const Contact& contact) override;

protected:
    BaseEnemy* Owner() const override;
    void DeadlyContact() override;

private:
    void SpawnBlood();
};

}  // namespace hb::game
