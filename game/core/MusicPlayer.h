#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioClip;
class AudioSource;
}  // namespace hb

namespace hb::game {

// The level's music loop under the effects, and the short tune of a win or a loss in its place.
// It follows the game's sound switch, and dips under every clip that asks for it (a hit, a blast).
class MusicPlayer : public Component {
public:
    const char* TypeName() const override { return "MusicPlayer"; }

    static inline MusicPlayer* Instance = nullptr;

    Ref<AudioSource> source;
    const AudioClip* track = nullptr;  // the loop of the level now played (set by its look)
    const AudioClip* winJingle = nullptr;
    const AudioClip* failJingle = nullptr;
    float volume = 0.5f;         // of the loop, under the effects
    float jingleVolume = 0.8f;

    // The loop to play from now on; the same loop again keeps playing where it is.
    void SetTrack(const AudioClip* clip);
    bool playingJingle() const { return jingle_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnWin() { PlayJingle(winJingle); }
    void OnFail() { PlayJingle(failJingle); }
    void OnLevelAgain();
    void PlayJingle(const AudioClip* clip);
    bool jingle_ = false;
    float applied_ = -1.0f;
};

}  // namespace hb::game
