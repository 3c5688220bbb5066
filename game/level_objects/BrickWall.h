#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
}

namespace hb::game {

// The root of a pile of loose bricks that physics alone knocks over; it only sounds the crash,
// one wall sound per delay whichever brick is hit.
class BrickWall : public Component {
public:
    const char* TypeName() const override { return "BrickWall"; }

    float soundDelay = 2.0f;
    Ref<AudioSource> audioSource;
    bool played = false;  // read by nothing
    float timer = 0.0f;   // game time of the last wall sound

    void PlaySound();
};

}  // namespace hb::game
