#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioClip;
}  // namespace hb

namespace hb::game {

// The game-wide sound switch, read by every component before it plays its own audio source, and
// one shared source that can play any clip.
class SoundManager : public Component {
public:
    const char* TypeName() const override { return "SoundManager"; }

    static inline SoundManager* Instance = nullptr;
    Ref<AudioSource> _audioSource;
    bool soundOn = true;

    AudioSource* audioSource() const { return _audioSource.Get(); }
    void PlaySound(const AudioClip* clip);
    static void GetSound(const AudioClip* clip);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
};

}  // namespace hb::game
