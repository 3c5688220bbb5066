/*
 * Drives a looping hazard sound from the hero's distance, starting, adjusting or stopping the
 * source each frame. A missing hero or muted game counts as zero volume.
 */
#include "game/level_objects/HazardHum.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/level_objects/LevelObjectSound.h"
#include "game/player/RotateHipsForward.h"

namespace hb::game {

HB_COMPONENT(HazardHum, "HazardHum", [](auto& f) {
    f.Field("source", &HazardHum::source);
    f.Field("radius", &HazardHum::radius);
    f.Field("fullWithin", &HazardHum::fullWithin);
    f.Field("volume", &HazardHum::volume);
});

float HazardHum::VolumeAt(float distance) const {
    // With the defaults, 4.25 m gives u = 2.75 / 5.5 = 0.5 and a volume of 0.125. The 0.1 floor
    // prevents a division by zero when both distances are equal.
    const float u = std::clamp((radius - distance) / std::max(radius - fullWithin, 0.1f), 0.0f, 1.0f);
    return volume * u * u;  // falls off quickly, as loudness does with distance
}

void HazardHum::Update() {
    AudioSource* s = source.Get();
    const RotateHipsForward* hips = RotateHipsForward::Instance.Get();
    if (!s) return;
    const float v = hips && LevelSoundOn() ? VolumeAt(glm::distance(hips->transform().position(), transform().position())) : 0.0f;
    if (v < 0.005f) {
        if (s->isPlaying()) s->Stop();
        return;
    }
    if (!s->isPlaying()) {
        s->loop = true;
        // Set before Play, so the hum starts at the right loudness.
        s->volume = v;
        s->Play();
    } else if (std::abs(s->volume - v) > 0.005f) {
        s->SetVolume(v);
    }
}

void HazardHum::OnDisable() {
    if (AudioSource* s = source.Get()) s->Stop();
}

}  // namespace hb::game
