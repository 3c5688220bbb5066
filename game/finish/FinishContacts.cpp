/*
 * Helpers shared by the finish components: one recognises the hero from a collider, the other puts
 * the sound switch in front of playback.
 */
#include "game/finish/FinishContacts.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SoundManager.h"
#include "game/player/CollisionDetection.h"

namespace hb::game {

bool IsPlayerLimb(const Collider& other) {
    // The body is asked first because a collider can sit on a different object from its rigidbody.
    const Rigidbody* body = other.attachedRigidbody();
    if (body && body->gameObject().GetComponent<CollisionDetection>()) return true;
    return other.gameObject().GetComponent<CollisionDetection>() != nullptr;
}

void PlayIfSoundOn(const Ref<AudioSource>& source) {
    // A missing SoundManager counts as sound off.
    if (!SoundManager::Instance || !SoundManager::Instance->soundOn) return;
    if (AudioSource* s = source.Get()) s->Play();
}

}  // namespace hb::game
