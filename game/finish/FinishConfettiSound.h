#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hb {
class AudioSource;
}  // namespace hb

namespace hb::game {

class FinishDoor;

// On the confetti that the finish switches on: moves under the hero's hips and repeats the
// celebration sound every 3.5 seconds until the confetti goes away with its level.
class FinishConfettiSound : public Component {
public:
    const char* TypeName() const override { return "FinishConfettiSound"; }

    Ref<AudioSource> audioSource;
    Ref<FinishDoor> finishDoor;  // read by nothing

    void OnEnable() override;

private:
    Task LoopConfettiSound();
    TaskHandle loop_;
};

}  // namespace hb::game
