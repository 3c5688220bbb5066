/*
 * A pick-up that gives its weapon to the player once. Loading reports a weaponId outside the
 * meshes, creation turns on the matching look, and the first limb to enter the trigger receives
 * the weapon. The id is checked again at each step, so a badly configured pick-up shows no look
 * and gives nothing.
 */
#include "game/weapons/WeaponBooster.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"
#include "game/player/CollisionDetection.h"

namespace hb::game {

HB_COMPONENT(WeaponBooster, "WeaponBooster", [](auto& f) {
    f.Field("weaponId", &WeaponBooster::weaponId);
    f.Field("audioSource", &WeaponBooster::audioSource);
    f.Field("weaponMeshes", &WeaponBooster::weaponMeshes);
    f.Field("child", &WeaponBooster::child);
});

// The default sword (0) is never a pick-up, so the looks start at weapon 1.
bool WeaponBooster::GivesAWeapon() const {
    // With three meshes, ids 1 to 3 pass and 0 or 4 fail. Testing the lower bound first keeps a
    // negative id away from the unsigned cast.
    return weaponId >= 1 && static_cast<std::size_t>(weaponId) <= weaponMeshes.size();
}

void WeaponBooster::OnLoaded(FieldReader& reader) {
    if (GivesAWeapon()) return;
    FieldReader::Scope scope(reader, "weaponId");
    reader.Error("a weapon pick-up's weaponId must be from 1 to the number of its weaponMeshes (" +
                 std::to_string(weaponMeshes.size()) + "), got " + std::to_string(weaponId));
}

void WeaponBooster::OnCreate() {
    // Ids start at 1 and the list at 0, so weapon 1 uses element 0.
    if (GivesAWeapon())
        if (GameObject* look = weaponMeshes[static_cast<std::size_t>(weaponId - 1)].Get()) look->SetActive(true);
}

void WeaponBooster::OnTriggerEnter(Collider& other) {
    if (triggered || !GivesAWeapon()) return;
    Rigidbody* body = other.attachedRigidbody();
    // A collider attached to a body is judged by the body's object, so CollisionDetection must sit
    // there and not on a child collider.
    GameObject& entering = body ? body->gameObject() : other.gameObject();
    CollisionDetection* limb = entering.GetComponent<CollisionDetection>();
    if (!limb) return;
    // Set only once a limb is found, so other objects passing through do not use up the pick-up.
    triggered = true;
    limb->PassWeaponToPlayer(weaponId);
    GameEvents::WeaponBooster.Raise(weaponId);
    if (SoundManager::Instance && SoundManager::Instance->soundOn)
        if (AudioSource* sound = audioSource.Get()) sound->Play();
    if (GameObject* visible = child.Get()) visible->SetActive(false);
}

}  // namespace hb::game
