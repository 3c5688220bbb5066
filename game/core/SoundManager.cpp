/*
 * Plays any clip on one shared audio source while the sound switch is on. The switch is read from
 * GameValues on the first frame, and the static GetSound passes its clip to the current instance
 * or does nothing without one.
 */
#include "game/core/SoundManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Statics.h"
#include "game/progress/DataSerialization.h"  // GameValues.h holds it by unique_ptr
#include "game/progress/GameValues.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { SoundManager::Instance = nullptr; }};
}  // namespace

HB_COMPONENT(SoundManager, "SoundManager", [](auto& f) { f.Field("_audioSource", &SoundManager::_audioSource); });

void SoundManager::OnCreate() { Instance = this; }

void SoundManager::OnFirstFrame() { soundOn = GameValues::Sound(); }

void SoundManager::OnDestroy() {
    // If another instance has taken over the pointer, it must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::PlaySound(const AudioClip* clip) {
    if (!soundOn) return;
    AudioSource* source = _audioSource.Get();
    if (!source) return;
    source->clip = clip;
    source->Play();
}

void SoundManager::GetSound(const AudioClip* clip) {
    if (Instance) Instance->PlaySound(clip);
}

}  // namespace hb::game
