/*
 * Breaks a wooden box when the sword touches it and knocks when a hero limb does. The sword's
 * contact disables the box's collider and releases its planks, handing them to the enclosing
 * level's container for loose parts. Both kinds of contact share one throttled sound.
 */
#include "game/level_objects/WoodenBox.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/level_objects/LevelObjectSound.h"
#include "game/player/CollisionDetection.h"
#include "game/player/SwordController.h"
#include "game/shared/LevelManager.h"
#include "game/shared/Pieces.h"

namespace hb::game {

HB_COMPONENT(WoodenBox, "WoodenBox", [](auto& f) {
    f.Field("soundDelay", &WoodenBox::soundDelay);
    f.Field("audioSource", &WoodenBox::audioSource);
    f.Field("audioClips", &WoodenBox::audioClips);
    f.Field("childs", &WoodenBox::childs);
    f.Field("colliders", &WoodenBox::colliders);
    f.Field("collider", &WoodenBox::collider);
    f.Field("timer", &WoodenBox::timer);
});

// Looked up once; it stays empty for a box that is not placed under a level.
void WoodenBox::OnCreate() { levelManager = GetComponentInParent<LevelManager>(); }

void WoodenBox::OnContact(const Contact& contact) {
    if (contact.OtherCarries<SwordController>()) {
        PlaySound();
        if (Collider* c = collider.Get()) c->SetEnabled(false);
        const LevelManager* level = levelManager.Get();
        // Outside a level the planks stay where they are; they are still released.
        ReleasePieces(childs, colliders, level ? level->disconnectedParts.Get() : nullptr);
    }
    // A limb only makes noise and leaves the box whole.
    if (contact.OtherCarries<CollisionDetection>()) PlaySound();
}

void WoodenBox::PlaySound() {
    const float now = PropTime();
    // A call within the delay returns before a clip is drawn and leaves the timer alone, so steady
    // contact still sounds once per delay.
    if (now - timer < soundDelay) return;
    const int r = Random::Range(0, 2);
    PlayClip(audioSource, audioClips, r);
    timer = now;
}

}  // namespace hb::game
