/*
 * Two paths change the weapon model on the sword. SwitchWeapon applies a choice: it resets the
 * sword body, player and puppet, shows the model and writes the number to GameValues.
 * SwitchToWeaponFromBooster shows a model without touching that record, so SelectLastWeapon, run
 * on the first frame and on the refresh and restart events, can bring the chosen weapon back. Both
 * paths must pass IsWeapon before ShowOnly, which indexes the list unchecked.
 */
#include "game/weapons/WeaponSwitcher.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameEvents.h"
#include "game/player/Player.h"
#include "game/player/SwordController.h"
#include "game/progress/GameValues.h"

namespace hb::game {

HB_COMPONENT(WeaponSwitcher, "WeaponSwitcher", [](auto& f) {
    f.Field("rb", &WeaponSwitcher::rb);
    f.Field("weapons", &WeaponSwitcher::weapons);
    f.Field("swordController", &WeaponSwitcher::swordController);
    f.Field("defaultCom", &WeaponSwitcher::defaultCom);
    f.Field("trails", &WeaponSwitcher::trails);
    f.Field("boosterEffect", &WeaponSwitcher::boosterEffect);
    f.Field("player", &WeaponSwitcher::player);
    f.Field("playerPuppet", &WeaponSwitcher::playerPuppet);
});

namespace {
// Instance is static and outlives a scene, so a statics reset has to clear it.
const Statics::Registration reset{[] { WeaponSwitcher::Instance = nullptr; }};
}  // namespace

void WeaponSwitcher::OnCreate() { Instance = this; }

void WeaponSwitcher::OnEnable() {
    GameEvents::RefreshLevel.Subscribe(this, &WeaponSwitcher::SelectLastWeapon);
    GameEvents::RestartSameLevel.Subscribe(this, &WeaponSwitcher::SelectLastWeapon);
}

void WeaponSwitcher::OnDisable() {
    GameEvents::RefreshLevel.Unsubscribe(this, &WeaponSwitcher::SelectLastWeapon);
    GameEvents::RestartSameLevel.Unsubscribe(this, &WeaponSwitcher::SelectLastWeapon);
}

void WeaponSwitcher::OnFirstFrame() {
    currentlySelectedWeapon = GameValues::GetSelectedWeapon();
    SelectLastWeapon();
}

// Goes through the full switch even when the number is unchanged, because a booster may have left
// another model showing.
void WeaponSwitcher::SelectLastWeapon() { SwitchWeapon(GameValues::GetSelectedWeapon(), false); }

void WeaponSwitcher::SwitchWeapon(int32_t weaponId, bool vfx) {
    if (!IsWeapon(weaponId)) return;
    if (Rigidbody* body = rb.Get()) {
        body->isKinematic = false;
        body->gameObject().SetParent(nullptr, true);
    }
    if (Player* p = player.Get()) p->canCollide = true;
    if (ActiveRagdoll* puppet = playerPuppet.Get()) {
        puppet->muscleSpring = 100.0f;
        puppet->muscleDamper = 5.0f;
    }
    ShowOnly(weaponId);
    // Must compare before currentlySelectedWeapon is overwritten below; afterwards the two would
    // be equal and the effect would never play.
    if (vfx && weaponId != currentlySelectedWeapon) PlayBoosterEffect();
    // A new weapon is never stuck in the wall the old one was in.
    if (SwordController* sword = swordController.Get()) {
        sword->collided = false;
        sword->collidedWithCube = false;
    }
    currentlySelectedWeapon = weaponId;
    GameValues::SetCurrentWeapon(weaponId);
}

// Leaves currentlySelectedWeapon and the saved number alone, which is what makes a pick-up
// temporary. Unlike SwitchWeapon it plays the effect even for the weapon already held.
void WeaponSwitcher::SwitchToWeaponFromBooster(int32_t weaponId) {
    if (!IsWeapon(weaponId)) return;
    if (Rigidbody* body = rb.Get()) body->isKinematic = false;
    // Freed, the new weapon is not stuck where the old one was: the hero may stand again.
    if (SwordController* sword = swordController.Get()) sword->Unstick();
    PlayBoosterEffect();
    ShowOnly(weaponId);
}

// A number from a save or from level data that names no model leaves the weapon as it is.
bool WeaponSwitcher::IsWeapon(int32_t weaponId) {
    // With six models, 0 to 5 pass and -1 or 6 is refused; an empty list refuses every number.
    if (weaponId >= 0 && static_cast<std::size_t>(weaponId) < weapons.size()) return true;
    // Warns once per component; later bad numbers are refused silently.
    if (!reportedBadWeapon_) {
        reportedBadWeapon_ = true;
        Log::Warning("WeaponSwitcher: no weapon model number " + std::to_string(weaponId) + " (there are " +
                     std::to_string(weapons.size()) + ")");
    }
    return false;
}

// Hides every model before showing one, so it needn't know which was on. Weapon 5 gets the centre
// of mass (-1, 0, 0), the others defaultCom.
void WeaponSwitcher::ShowOnly(int32_t weaponId) {
    for (const Ref<GameObject>& w : weapons)
        if (GameObject* model = w.Get()) model->SetActive(false);
    if (SwordController* sword = swordController.Get())
        if (Rigidbody* body = sword->rb.Get())
            body->SetCenterOfMass(weaponId == DoubleBladeWeapon ? DoubleBladeCom : defaultCom);
    if (GameObject* model = weapons[static_cast<std::size_t>(weaponId)].Get()) model->SetActive(true);
}

void WeaponSwitcher::PlayBoosterEffect() {
    for (const Ref<ParticleSystem>& e : boosterEffect)
        if (ParticleSystem* effect = e.Get()) effect->Play();
}

}  // namespace hb::game
