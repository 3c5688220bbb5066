/*
 * Forwards a component's playback to whichever mixer is current at the time of the call, keeping
 * only its settings here and no playback state.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDucking.h"
#include "engine/audio/Mixer.h"

namespace hb {

HB_COMPONENT(AudioSource, "AudioSource", [](auto& f) {
    f.Field("clip", &AudioSource::clip);
    f.Field("volume", &AudioSource::volume);
    f.Field("loop", &AudioSource::loop);
    f.Field("playOnAwake", &AudioSource::playOnAwake);
});

void AudioSource::Play() {
    if (!clip) return;
    Mixer::Current().Play(*this, *clip, volume, loop);
    // The share is not scaled by volume: a source at 0.2 dips the music as far as one at 1.
    if (clip->duck > 0.0f) AudioDucking::Notice(clip->duck);
}

void AudioSource::SetVolume(float v) {
    volume = v;
    Mixer::Current().SetVolume(*this, v);
}

void AudioSource::Stop() { Mixer::Current().Stop(*this); }

bool AudioSource::isPlaying() const { return Mixer::Current().IsPlaying(*this); }

void AudioSource::OnEnable() {
    // OnDisable has dropped the voice, so enabling again restarts the clip rather than resuming
    // it.
    if (playOnAwake) Play();
}

// A disabled or destroyed source falls silent.
void AudioSource::OnDisable() { Stop(); }

}  // namespace hb
