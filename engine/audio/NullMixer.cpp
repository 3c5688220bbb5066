/*
 * Stands in for a sound device by bookkeeping alone: Play stores when a voice ends and how loud it
 * is, keyed by source, and the queries compare that end with real time. A voice that runs out is
 * not erased; it merely stops counting as playing.
 */
#include "engine/audio/NullMixer.h"

#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace hb {
namespace {
bool keepRecord = true;
const Statics::Registration reset{[] { keepRecord = true; }};
}  // namespace

void NullMixer::SetKeepRecord(bool keep) { keepRecord = keep; }

void NullMixer::Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
    if (keepRecord) plays_.push_back({clip.assetId, source.gameObject().name, volume, static_cast<int64_t>(Time::frameCount)});
    const double now = Time::realtimeSinceStartup;
    // A 0.4 s clip started at 10.0 ends at 10.4. An unknown length of 0 ends at once, because
    // IsPlaying wants the time strictly before the end.
    const double endsAt = loop ? std::numeric_limits<double>::infinity() : now + clip.Length();
    voices_[source.InstanceId()] = Voice{endsAt, volume};
}

void NullMixer::Stop(const AudioSource& source) { voices_.erase(source.InstanceId()); }

bool NullMixer::IsPlaying(const AudioSource& source) const {
    auto it = voices_.find(source.InstanceId());
    return it != voices_.end() && Time::realtimeSinceStartup < it->second.endsAt;
}

void NullMixer::SetVolume(const AudioSource& source, float volume) {
    if (auto it = voices_.find(source.InstanceId()); it != voices_.end()) it->second.volume = volume;
}

float NullMixer::VolumeOf(const AudioSource& source) const {
    // IsPlaying has already found the voice, so at() cannot throw here.
    return IsPlaying(source) ? voices_.at(source.InstanceId()).volume : 0.0f;
}

NullMixer* NullMixer::Current() { return dynamic_cast<NullMixer*>(&Mixer::Current()); }

}  // namespace hb
