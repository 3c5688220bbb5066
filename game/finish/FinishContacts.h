#pragma once
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
class Collider;
}  // namespace hb

namespace hb::game {

// True when the collider belongs to one of the hero's limbs (its body or its own object carries
// CollisionDetection).
bool IsPlayerLimb(const Collider& other);

// Plays the source once while the game's sound switch is on; a missing source is skipped.
void PlayIfSoundOn(const Ref<AudioSource>& source);

}  // namespace hb::game
