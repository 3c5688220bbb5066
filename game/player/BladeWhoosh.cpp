/*
 * Turns the speed of a point on the blade into the volume of a looping sound. Each Update measures
 * how far that point moved since the last one, maps the speed to a target loudness, eases the
 * level towards it, and starts, adjusts or stops the source.
 */
#include "game/player/BladeWhoosh.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/SoundManager.h"

namespace hb::game {

HB_COMPONENT(BladeWhoosh, "BladeWhoosh", [](auto& f) {
    f.Field("source", &BladeWhoosh::source);
    f.Field("tipHeight", &BladeWhoosh::tipHeight);
    f.Field("quietSpeed", &BladeWhoosh::quietSpeed);
    f.Field("fullSpeed", &BladeWhoosh::fullSpeed);
    f.Field("volume", &BladeWhoosh::volume);
});

// The stored tip may be stale by now, so the first update after enabling counts as no movement.
void BladeWhoosh::OnEnable() { haveTip_ = false; }

void BladeWhoosh::Update() {
    AudioSource* s = source.Get();
    if (!s) return;
    const Vec3 tip = transform().TransformPoint(Vec3(0.0f, tipHeight, 0.0f));
    float speed = 0.0f;
    const float dt = Time::deltaTime;
    // A jump of metres in one frame is the sword put back, not a swing.
    if (haveTip_ && dt > 0.0f && glm::distance(tip, lastTip_) < 2.0f) speed = glm::distance(tip, lastTip_) / dt;
    lastTip_ = tip;
    haveTip_ = true;

    // At 10.5 m/s with the default speeds u is 5.5 / 11 = 0.5, and squaring it gives a quarter of
    // `volume`.
    const float u = std::clamp((speed - quietSpeed) / std::max(fullSpeed - quietSpeed, 0.1f), 0.0f, 1.0f);
    const float target = SoundManager::Instance && SoundManager::Instance->soundOn ? volume * u * u : 0.0f;
    // Quick to rise with the swing, a little slower to fall, in real time.
    const float rate = target > level_ ? 30.0f : 8.0f;
    // The exponential keeps the easing equally fast at any frame rate.
    level_ += (target - level_) * (1.0f - std::exp(-rate * Time::unscaledDeltaTime));
    if (level_ < 0.01f) {
        if (s->isPlaying()) s->Stop();
        return;
    }
    if (!s->isPlaying()) {
        s->loop = true;
        s->volume = level_;
        s->Play();
    } else {
        s->SetVolume(level_);
    }
}

}  // namespace hb::game
