/*
 * Gates prop sounds on the sound setting read afresh at each call, so switching it takes effect at
 * the next play.
 */
#include "game/level_objects/LevelObjectSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/core/SoundManager.h"

namespace hb::game {

bool LevelSoundOn() {
    const SoundManager* sound = SoundManager::Instance;
    // No sound manager counts as sound off.
    return sound && sound->soundOn;
}

void PlayOwnSound(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.Get(); s && LevelSoundOn()) s->Play();
}

void PlayClip(const Ref<AudioSource>& source, const std::vector<const AudioClip*>& clips, int index) {
    AudioSource* s = source.Get();
    if (!s || !LevelSoundOn() || index < 0 || index >= static_cast<int>(clips.size())) return;
    // The clip stays assigned, so a later PlayOwnSound on this source repeats it.
    s->clip = clips[static_cast<std::size_t>(index)];
    s->Play();
}

float PropTime() { return static_cast<float>(Time::time); }

}  // namespace hb::game
