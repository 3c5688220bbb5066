#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"

struct Mix_Chunk;

namespace hb {

// Sound through SDL2_mixer: one mixer channel per playing source, many at once. When every
// channel is busy the voice that started first gives way. Clips are decoded (or synthesised) into
// chunks once, ahead of play by Preload, else on their first play.
class SdlMixer final : public Mixer {
public:
    static constexpr int Channels = 32;
    // Of every channel, leaving headroom: the mixer clips the sum, and a hit lands with the enemy's
    // cry in the same frame (together they peak about 1.6 times either; a blast with its breakage
    // near 2).
    static constexpr float MasterVolume = 0.5f;

    // Opens the default audio device, or SDL's dummy driver when there is none (the game then runs
    // silently on the same code path); nullptr with the reason in `error` when neither opens.
    static std::unique_ptr<SdlMixer> Open(std::string& error);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
    void Stop(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void SetVolume(const AudioSource& source, float volume) override;

    // Builds the chunks of these clips now, so the first hit does not stall a frame.
    void Preload(const std::vector<const AudioClip*>& clips);
    // Where clips naming a file find it (data/).
    void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }

    const std::string& driver() const { return driver_; }
    int busyChannels() const;
    // The source whose voice a channel plays, 0 when it is free (for tests and diagnostics).
    uint64_t ChannelSource(int channel) const;
    // The channel's volume, 0 to 1.
    float ChannelVolume(int channel) const;

private:
    struct Voice {
        uint64_t source = 0;  // instance id of the source
        uint64_t started = 0; // play order; the smallest is the oldest voice
        Mix_Chunk* chunk = nullptr;
    };

    explicit SdlMixer(std::string driver);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(uint64_t source) const;  // -1 when the source plays nothing
    int FreeOrOldestChannel() const;
    bool Busy(int channel) const;

    std::string driver_;
    std::filesystem::path dataDir_;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, Mix_Chunk*> chunks_;
    std::set<const AudioClip*> failed_;  // reported once, then skipped
    uint64_t playCount_ = 0;
};

}  // namespace hb
