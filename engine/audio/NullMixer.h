#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

namespace hb {

// Plays nothing and remembers everything it was asked to play, so sounds can be tested without an
// audio device. A clip counts as playing for its length in real time (forever when it loops, not
// at all when its length is unknown).
class NullMixer : public Mixer {
public:
    struct PlayRecord {
        std::string clip;    // the clip's asset id
        std::string object;  // the name of the source's object
        float volume;
        int64_t frame;
    };

    void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
    void Stop(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void SetVolume(const AudioSource& source, float volume) override;
    // The volume the source plays at now; 0 when it plays nothing.
    float VolumeOf(const AudioSource& source) const;

    const std::vector<PlayRecord>& plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // Whether plays are recorded (on from the start and after a statics reset, for tests). The
    // game itself never reads the record: its runs switch it off, so a long run neither grows it
    // nor allocates two strings for every sound.
    static void SetKeepRecord(bool keep);
    // The installed mixer when it is a NullMixer, else nullptr.
    static NullMixer* Current();

private:
    struct Voice {
        double endsAt;
        float volume;
    };
    std::vector<PlayRecord> plays_;
    std::map<uint64_t, Voice> voices_;  // by the source's instance id
};

}  // namespace hb
