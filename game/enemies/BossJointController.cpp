/*
 * Turns contacts on a boss limb into damage, cuts and blood. OnContact sends a weapon to
 * WeaponHit, which needs the armour off and the boss's cool-down over, and a deadly object to
 * DeadlyContact, which needs neither. Both cut the limb through the base class's CutLoose, which
 * finds the boss through Owner.
 */
#include "game/enemies/BossJointController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Saturate.h"
#include "engine/physics/Contact.h"
#include "game/enemies/Boss.h"
#include "game/player/SwordController.h"
#include "game/progress/GameValues.h"
#include "game/ui/UIDisabler.h"
#include "game/periphery/HitFeedback.h"

namespace hb::game {

HB_COMPONENT(BossJointController, "BossJointController", [](auto& f) {
    f.template Base<JointController>();
    f.Field("armorDetached", &BossJointController::armorDetached);
});

// This replaces the base's OnCreate, so enemyScript is not filled in here; shared code must ask
// Owner for the enemy.
void BossJointController::OnCreate() { bossScript = GetComponentInParent<Boss>(); }

BaseEnemy* BossJointController::Owner() const { return bossScript.Get(); }

// No pose let go and no hit latch here: a boss limb counts again after every cool-down.
void BossJointController::OnContact(const Contact& contact) {
    if (SwordController* weapon = contact.OtherCarries<SwordController>()) {
        if (WeaponHit(weapon->damage)) weapon->GetSpecificSound();
    } else if (contact.otherObject && contact.otherObject->layer == DeadlyLayer) {
        DeadlyContact();
    }
}

bool BossJointController::WeaponHit(int32_t damage) {
    Boss* boss = bossScript.Get();
    if (!boss || GameTime() - boss->timer < HitCooldown || !armorDetached) return false;
    if (boss->isDead) return false;
    SlowMo();
    HitFeedback::CountedHit(transform().position(), head);
    if (head) {
        boss->HeadShot();
        // Most of the head's effects wait for detachHead: until HeadShot sets it, a hit costs
        // health but the head stays on and no blood is spawned.
        if (!boss->detachHead) return !boss->isDead;
        SpawnBlood();
        CutLoose(true);
        // On top of the boss's own count: a severed boss head counts twice.
        GameValues::headshots = SaturatingAdd(GameValues::headshots, 1);
        GameValues::headShotReward = SaturatingAdd(GameValues::headShotReward, 5);
    } else {
        boss->Damage(damage);
        SpawnBlood();
        CutLoose(true);
    }
    // False after a killing hit, so OnContact plays no weapon sound for it.
    return !boss->isDead;
}

void BossJointController::DeadlyContact() {
    Boss* boss = bossScript.Get();
    if (!boss || boss->isDead) return;
    // The joint itself stays connected; only the body's constraints go and the limb leaves the
    // boss's list.
    CutLoose(false);
    boss->Damage(DeadlyDamage);
    SpawnBlood();
}

void BossJointController::SpawnBlood() {
    if (UIDisabler::disableBlood || !bloodTemplate) return;
    Instantiate(*bloodTemplate, transform().position(), EulerDegrees(90.0f, 0.0f, 0.0f));
}

}  // namespace hb::game
