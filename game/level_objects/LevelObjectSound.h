#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace hb {
class AudioClip;
class AudioSource;
}  // namespace hb

namespace hb::game {

// The props' shared sound rules: a source plays only while the game's sound is on, and a clip
// index that the data does not cover plays nothing.
bool LevelSoundOn();
void PlayOwnSound(const Ref<AudioSource>& source);
void PlayClip(const Ref<AudioSource>& source, const std::vector<const AudioClip*>& clips, int index);
// Game time as the props' sound throttles read it.
float PropTime();

}  // namespace hb::game
