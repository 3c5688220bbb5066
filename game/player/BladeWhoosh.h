#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
}  // namespace hb

namespace hb::game {

// The rush of air of a fast blade: a looping whoosh on the sword whose loudness follows the speed
// of the blade's tip, silent when the blade moves slowly.
class BladeWhoosh : public Component {
public:
    const char* TypeName() const override { return "BladeWhoosh"; }

    Ref<AudioSource> source;
    float tipHeight = 2.3f;   // the point along the blade whose speed is heard (local +y)
    float quietSpeed = 5.0f;  // m/s of that point: silent at and below
    float fullSpeed = 16.0f;  // m/s: full volume from here on
    float volume = 0.8f;

    // The loudness aimed at now, 0 to `volume`.
    float level() const { return level_; }

    void OnEnable() override;
    void Update() override;

private:
    Vec3 lastTip_{0.0f};
    bool haveTip_ = false;
    float level_ = 0.0f;
};

}  // namespace hb::game
