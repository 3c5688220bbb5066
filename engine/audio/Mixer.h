#pragma once
#include <memory>

namespace hb {

class AudioClip;
class AudioSource;

// The playback backend behind every AudioSource: a null mixer that records (tests, headless runs)
// or a real one (SDL2_mixer). One source plays one clip at a time.
class Mixer {
public:
    virtual ~Mixer() = default;
    // Starts the clip from its beginning on the source, replacing whatever the source played.
    virtual void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // Changes the loudness of what the source plays now (a hum coming nearer, music ducking).
    virtual void SetVolume(const AudioSource& source, float volume) = 0;

    // The mixer in use; a NullMixer until the app installs another.
    static Mixer& Current();
    static void SetCurrent(std::unique_ptr<Mixer> mixer);
};

}  // namespace hb
