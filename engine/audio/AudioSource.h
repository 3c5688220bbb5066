#pragma once
#include "engine/core/Component.h"

namespace hb {

class AudioClip;

// A component's own voice: set a clip, then Play. Playback goes through the current Mixer.
class AudioSource : public Component {
public:
    const char* TypeName() const override { return "AudioSource"; }

    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    // Plays `clip` from its start; nothing without a clip.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Sets `volume`, also for what plays now.
    void SetVolume(float v);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hb
