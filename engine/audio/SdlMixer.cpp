/*
 * Plays clips through SDL2_mixer channels. Open sets up the device before it constructs the mixer,
 * and the destructor shuts it down. Play turns the clip into a chunk, cached by the clip's
 * address, picks a channel and notes in voices_ which source and chunk it holds. The other source
 * calls search voices_ and ask SDL_mixer whether the channel still sounds, so an entry whose sound
 * ended by itself counts as free without being cleared.
 */
#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace hb {
namespace {
// Small enough for a hit to land with the frame that caused it (about 12 ms), large enough for
// software mixing not to underrun.
constexpr int DeviceBufferFrames = 512;

bool OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(ClipSynth::SampleRate, AUDIO_S16SYS, 2, DeviceBufferFrames) != 0) {
        error = Mix_GetError();
        // SDL picks its driver when the subsystem starts, so a retry with another driver only
        // works after this shutdown.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string& error) {
    std::string reason;
    if (!OpenDevice(reason)) {
        // No sound card (a container, a CI machine): the dummy driver consumes the mix in silence.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string dummyReason;
        if (!OpenDevice(dummyReason)) {
            error = "cannot open audio (" + reason + "), nor the dummy driver (" + dummyReason + ")";
            return nullptr;
        }
        Log::Warning("no audio device (" + reason + "); sound goes to the dummy driver");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<SdlMixer>(new SdlMixer(driver ? driver : "unknown"));
}

SdlMixer::SdlMixer(std::string driver) : driver_(std::move(driver)) {
    // The call returns how many channels it really allocated, so an index into voices_ is also a
    // channel number.
    voices_.resize(static_cast<std::size_t>(Mix_AllocateChannels(Channels)));
    Mix_MasterVolume(static_cast<int>(std::lround(MasterVolume * MIX_MAX_VOLUME)));
}

SdlMixer::~SdlMixer() {
    // The order matters: channels stop before their chunks are freed, and chunks are freed before
    // the audio closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::ChunkFor(const AudioClip& clip) {
    if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second;
    // A clip that failed once is not rendered or loaded again, however often it is played.
    if (failed_.count(&clip)) return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (clip.recipe) {
        // The loaded chunk has its own buffer, so these bytes need to live only until the load
        // returns. The final 1 lets SDL_mixer close the stream.
        const std::vector<uint8_t> wav = WavFile::Encode(ClipSynth::Render(*clip.recipe), ClipSynth::SampleRate);
        // Loading a WAV (rather than raw samples) lets SDL_mixer convert to the device's format.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    } else if (!clip.file.empty()) {
        chunk = Mix_LoadWAV((dataDir_ / clip.file).string().c_str());
    }
    if (!chunk) {
        failed_.insert(&clip);
        Log::Report(LogLevel::Error, "audio clip " + clip.assetId + " cannot be played: " + Mix_GetError());
        return nullptr;
    }
    chunks_[&clip] = chunk;
    return chunk;
}

void SdlMixer::Preload(const std::vector<const AudioClip*>& clips) {
    for (const AudioClip* clip : clips)
        if (clip) ChunkFor(*clip);
}

// An entry alone proves nothing: it must name a source (0 marks it empty), and the channel must
// still sound the very chunk recorded for it.
bool SdlMixer::Busy(int channel) const {
    const Voice& v = voices_[static_cast<std::size_t>(channel)];
    // The channel may have been finished by the mixer's thread; it only ever goes from busy to free.
    return v.source != 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == v.chunk;
}

int SdlMixer::ChannelOf(uint64_t source) const {
    for (std::size_t c = 0; c < voices_.size(); ++c)
        if (voices_[c].source == source && Busy(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

int SdlMixer::FreeOrOldestChannel() const {
    // Channel 0 must exist for this start value, which Play ensures by returning early when there
    // are no voices. If busy channels have started values 7, 4 and 9, channel 1 is the one given
    // up.
    int oldest = 0;
    for (std::size_t c = 0; c < voices_.size(); ++c) {
        const int ch = static_cast<int>(c);
        if (!Busy(ch)) return ch;
        if (voices_[c].started < voices_[static_cast<std::size_t>(oldest)].started) oldest = ch;
    }
    return oldest;
}

void SdlMixer::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
    if (voices_.empty()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // A source has one voice: a new clip replaces its old one on the same channel.
    int channel = ChannelOf(source.InstanceId());
    if (channel < 0) channel = FreeOrOldestChannel();
    // Volume belongs to the channel, not the chunk. Halting first keeps the old sound from jumping
    // to the new level, and setting the volume before the start keeps the new one from opening at
    // the old level.
    Mix_HaltChannel(channel);
    // The clamp also matters below 0, since Mix_Volume takes a negative value as a query and would
    // change nothing. A volume of 0.5 becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // A loop count of -1 repeats without end; 0 plays the chunk once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("audio clip " + clip.assetId + " did not start: " + Mix_GetError());
        // The halt above already silenced the previous voice, so its entry must not survive a
        // failed start.
        voices_[static_cast<std::size_t>(channel)] = Voice{};
        return;
    }
    voices_[static_cast<std::size_t>(channel)] = Voice{source.InstanceId(), ++playCount_, chunk};
}

void SdlMixer::Stop(const AudioSource& source) {
    const int channel = ChannelOf(source.InstanceId());
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    voices_[static_cast<std::size_t>(channel)] = Voice{};
}

void SdlMixer::SetVolume(const AudioSource& source, float volume) {
    const int channel = ChannelOf(source.InstanceId());
    // A source that plays nothing is skipped and the value is not kept; the next Play brings its
    // own volume.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlMixer::IsPlaying(const AudioSource& source) const { return ChannelOf(source.InstanceId()) >= 0; }

int SdlMixer::busyChannels() const {
    int n = 0;
    for (std::size_t c = 0; c < voices_.size(); ++c) n += Busy(static_cast<int>(c)) ? 1 : 0;
    return n;
}

uint64_t SdlMixer::ChannelSource(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(voices_.size()) || !Busy(channel)) return 0;
    return voices_[static_cast<std::size_t>(channel)].source;
}

float SdlMixer::ChannelVolume(int channel) const {
    // Passing -1 reads the volume without changing it.
    return static_cast<float>(Mix_Volume(channel, -1)) / static_cast<float>(MIX_MAX_VOLUME);
}

}  // namespace hb
