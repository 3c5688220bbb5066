/*
 * Pays out a pick-up once, when a hero limb enters its trigger. OnTriggerEnter filters the
 * collider and sets the flag; PickUpKey then tells listeners, adds the currency and swaps the
 * model for the effect.
 */
#include "game/level_objects/FloatingKey.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Saturate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level_objects/LevelObjectSound.h"
#include "game/player/CollisionDetection.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"

namespace hb::game {

HB_COMPONENT(FloatingKey, "FloatingKey", [](auto& f) {
    f.Field("softCurrency", &FloatingKey::softCurrency);
    f.Field("key", &FloatingKey::key);
    f.Field("keyPickUpEffect", &FloatingKey::keyPickUpEffect);
    f.Field("audioSource", &FloatingKey::audioSource);
    f.Field("triggered", &FloatingKey::triggered);
});

void FloatingKey::OnTriggerEnter(Collider& other) {
    if (triggered) return;
    const Rigidbody* body = other.attachedRigidbody();
    // Accepts the component on the attached body or on the collider's own object, since the two
    // can differ.
    const bool hero = (body && body->gameObject().GetComponent<CollisionDetection>()) ||
                      other.gameObject().GetComponent<CollisionDetection>();
    if (!hero) return;
    // PickUpKey does not look at this flag, so calling it directly pays again.
    triggered = true;
    PickUpKey();
}

void FloatingKey::PickUpKey() {
    // Raised before the currency is added, so listeners still see the total without this pick-up.
    onPickUp.Raise(this);
    GameValues::softCurrency = SaturatingAdd(GameValues::softCurrency, softCurrency);
    if (GameObject* model = key.Get()) model->SetActive(false);
    if (GameObject* effect = keyPickUpEffect.Get()) effect->SetActive(true);
    PlayOwnSound(audioSource);
}

}  // namespace hb::game
