/*
 * Runs the level loop and the result jingles through one audio source. Events and SetTrack mostly
 * just stop the source and record what is wanted; Update starts the loop whenever the source is
 * silent and no jingle holds it. jingle_ marks who has the source, and applied_ remembers the loop
 * volume last sent.
 */
#include "game/core/MusicPlayer.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDucking.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Statics.h"
#include "game/core/GameEvents.h"
#include "game/core/SoundManager.h"

namespace hb::game {
namespace {
const Statics::Registration reset{[] { MusicPlayer::Instance = nullptr; }};

// Without a SoundManager the sound counts as off.
bool SoundOn() { return SoundManager::Instance && SoundManager::Instance->soundOn; }
}  // namespace

HB_COMPONENT(MusicPlayer, "MusicPlayer", [](auto& f) {
    f.Field("source", &MusicPlayer::source);
    f.Field("track", &MusicPlayer::track);
    f.Field("winJingle", &MusicPlayer::winJingle);
    f.Field("failJingle", &MusicPlayer::failJingle);
    f.Field("volume", &MusicPlayer::volume);
    f.Field("jingleVolume", &MusicPlayer::jingleVolume);
});

void MusicPlayer::OnCreate() { Instance = this; }

void MusicPlayer::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MusicPlayer::OnEnable() {
    GameEvents::Win.Subscribe(this, &MusicPlayer::OnWin);
    GameEvents::Fail.Subscribe(this, &MusicPlayer::OnFail);
    GameEvents::RefreshLevel.Subscribe(this, &MusicPlayer::OnLevelAgain);
    GameEvents::RestartSameLevel.Subscribe(this, &MusicPlayer::OnLevelAgain);
}

void MusicPlayer::OnDisable() {
    GameEvents::Win.Unsubscribe(this, &MusicPlayer::OnWin);
    GameEvents::Fail.Unsubscribe(this, &MusicPlayer::OnFail);
    GameEvents::RefreshLevel.Unsubscribe(this, &MusicPlayer::OnLevelAgain);
    GameEvents::RestartSameLevel.Unsubscribe(this, &MusicPlayer::OnLevelAgain);
    if (AudioSource* s = source.Get()) s->Stop();
}

void MusicPlayer::SetTrack(const AudioClip* clip) {
    if (clip == track) return;
    track = clip;
    // During a jingle the new track is only recorded, and Update picks it up once the tune ends.
    if (AudioSource* s = source.Get(); s && !jingle_) s->Stop();  // the next Update starts the new loop
}

void MusicPlayer::PlayJingle(const AudioClip* clip) {
    AudioSource* s = source.Get();
    if (!s) return;
    s->Stop();
    // Set even when no clip will play: the next Update with sound on finds the source silent,
    // clears the flag and starts the loop again.
    jingle_ = true;
    if (!clip || !SoundOn()) return;
    s->clip = clip;
    s->loop = false;
    s->volume = jingleVolume;
    s->Play();
    applied_ = -1.0f;
}

void MusicPlayer::OnLevelAgain() {
    // Only a jingle is cut short; a running loop plays on. A track change may come before or after
    // this call, since either way Update starts the recorded track.
    if (AudioSource* s = source.Get(); s && jingle_) s->Stop();
    jingle_ = false;
}

void MusicPlayer::Update() {
    AudioSource* s = source.Get();
    if (!s) return;
    if (!SoundOn()) {
        // Switched off: silent at once, and back from the loop's start when switched on.
        if (s->isPlaying()) s->Stop();
        return;
    }
    if (jingle_) {
        if (s->isPlaying()) return;
        jingle_ = false;  // the tune has ended: the loop comes back under the result screen
    }
    if (!track) return;
    if (!s->isPlaying()) {
        s->clip = track;
        s->loop = true;
        s->volume = volume * AudioDucking::Gain();
        s->Play();
        applied_ = s->volume;
        return;
    }
    const float want = volume * AudioDucking::Gain();
    // Compared with the volume last sent, so slow drifts add up until they pass the threshold. At
    // volume 0.5, a gain falling from 1 to 0.6 sends 0.3, while a fall to 0.995 changes 0.0025 and
    // is skipped.
    if (std::abs(want - applied_) > 0.005f) {
        s->SetVolume(want);
        applied_ = want;
    }
}

}  // namespace hb::game
